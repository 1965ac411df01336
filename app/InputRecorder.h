// Writes a run's input as a script: each frame's pointer events and wheel turn, then its time step.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Application.h"

namespace app {

class InputRecorder final : public eng::AppHost {
public:
    // Opens the file at once, so a run that cannot record fails before it starts.
    explicit InputRecorder(const std::string& path);

    bool Ok() const { return file_ != nullptr; }
    // Closes the file; false when some of the recording could not be written.
    bool Finish();
    // Runs last among the run's input hosts: by then every event of the coming frame is queued.
    bool PollEvents(eng::Engine& engine) override;
    // After the frame: its step is known.
    void Present(eng::Engine& engine) override;

private:
    struct Close {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Close> file_;
    bool focused_ = true;
};

}  // namespace app
