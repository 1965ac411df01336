// Shader bodies (no version line; ShaderSource adds the dialect header).
#pragma once

namespace eng::glshaders {

// Prepended to the instanced mesh programs' stages: to the vertex stage the per-instance attributes,
// the view-projection and the distance fog; to the fragment stage the camera and fog colour.
extern const char* const INSTANCE_PRELUDE;
extern const char* const FOG_PRELUDE;
extern const char* const TEXTURED_FOG_PRELUDE;  // the same, for the textured mesh program
// The sun, sky and sheen; in the mesh programs' fragment stage, or their vertex stage after
// VERTEX_LIT_DEFINE.
extern const char* const LIGHTING;
extern const char* const VERTEX_LIT_DEFINE;

extern const char* const MESH_VERTEX;
extern const char* const MESH_FRAGMENT;
extern const char* const SHADOW_VERTEX;
extern const char* const SHADOW_FRAGMENT;
extern const char* const PARTICLE_VERTEX;
extern const char* const PARTICLE_FRAGMENT;
extern const char* const UI_VERTEX;
extern const char* const UI_FRAGMENT;

}  // namespace eng::glshaders
