/*
 * Packs blocks of data one after another into a single GL buffer, which Create must set up first,
 * and hands back each block's offset, good until a later Write replaces the storage.
 */
#include <algorithm>

#include "engine/render/gl/GlBackend.h"

namespace eng {
namespace {

// Every offset suits any attribute type and a cache line.
constexpr GLintptr ALIGN = 64;

}  // namespace

GlStreamBuffer::~GlStreamBuffer() {
    if (id) glDeleteBuffers(1, &id);
}

void GlStreamBuffer::Create(GLenum t, GLsizeiptr initialCapacity) {
    target = t;
    capacity = std::max<GLsizeiptr>(initialCapacity, ALIGN);
    glGenBuffers(1, &id);
    glBindBuffer(target, id);
    glBufferData(target, capacity, nullptr, GL_STREAM_DRAW);
    head = 0;
}

GLintptr GlStreamBuffer::Write(const void* data, std::size_t bytes) {
    glBindBuffer(target, id);
    const auto size = static_cast<GLsizeiptr>(bytes);
    if (size == 0) return 0;
    if (size > capacity) {
        capacity = std::max(capacity * 2, size * 2);
        glBufferData(target, capacity, nullptr, GL_STREAM_DRAW);
        head = 0;
    } else if (head + size > capacity) {
        // Fresh storage of the same size lets the GPU finish draws from the old one without a
        // wait.
        glBufferData(target, capacity, nullptr, GL_STREAM_DRAW);
        head = 0;
    }
    const GLintptr offset = head;
    glBufferSubData(target, offset, size, data);
    // Writing 100 bytes at 0 moves head to 128.
    head = (offset + size + ALIGN - 1) / ALIGN * ALIGN;
    return offset;
}

}  // namespace eng
