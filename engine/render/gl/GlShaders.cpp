// The renderer's four programs: lit instanced meshes, blob shadows, particles, and the UI shader
// that also draws text, trails and world-space bars; and the preludes the instanced ones share.
#include "engine/render/gl/GlShaders.h"

namespace eng::glshaders {

// Locations follow GlBackend's instance buffer: four matrix columns from 3, then the tint at 7.
const char* const INSTANCE_PRELUDE = R"(
layout(location = 3) in vec4 aWorld0;
layout(location = 4) in vec4 aWorld1;
layout(location = 5) in vec4 aWorld2;
layout(location = 6) in vec4 aWorld3;
layout(location = 7) in vec4 aTint;

uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;  // alpha 0: no fog
uniform vec2 uFogRange;

mat4 InstanceWorld() { return mat4(aWorld0, aWorld1, aWorld2, aWorld3); }

// 0 up to the fog's start, 1 from its end on. Taken per vertex: fog changes slowly over a
// triangle, and software GL pays for a per-pixel distance even with the fog off.
float FogAmount(vec3 worldPosition) {
    if (uFogColor.a <= 0.5) return 0.0;
    return clamp((distance(worldPosition, uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001),
                 0.0, 1.0);
}
)";

// A macro, so that the compiler can join the text to the define below. The types must match those
// in INSTANCE_PRELUDE: a uniform declared differently in the two stages stops the program from
// linking.
#define FRAGMENT_UNIFORMS "uniform vec3 uCameraPosition;\nuniform vec4 uFogColor;\n"
const char* const FOG_PRELUDE = FRAGMENT_UNIFORMS;
// Most meshes are plain colours; sampling a white texture for them cost software GL a fetch and an
// interpolated uv per pixel, so textured meshes get their own build of the mesh program.
const char* const TEXTURED_FOG_PRELUDE = "#define TEXTURED 1\n" FRAGMENT_UNIFORMS;
#undef FRAGMENT_UNIFORMS
// Goes before both stages of a program: it swaps all the values passed between them for a single
// vColor, so with it in one stage only the program would not link. The fragment stage then samples
// no texture, even with TEXTURED defined.
const char* const VERTEX_LIT_DEFINE = "#define VERTEX_LIT 1\n";

// Shade also needs uSunDirection of unit length, pointing the way the light travels. Side on to
// the sun diffuse is still 0.4 / 1.4 = 0.29, and it reaches 0 at a dot of -0.4. Ambient runs from
// the ground colour for normals facing down to the sky colour facing up. The highlight is h to the
// power 16 + 16 + 8 = 40; it and the rim are added without the base colour, so dark surfaces shine
// too. The mesh bodies use uColor, uEmission and uLit from here, so this text must come before
// them.
const char* const LIGHTING = R"(
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uLit;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform float uSpecular;  // light's sheen times the material's
uniform float uRim;

// `n` and `toEye` of unit length.
vec3 Shade(vec3 base, vec3 n, vec3 toEye) {
    vec3 toLight = -uSunDirection;
    // Wrapped diffuse keeps shaded sides bright and soft, as toys look under daylight.
    float diffuse = clamp((dot(n, toLight) + 0.4) / 1.4, 0.0, 1.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    // Whole powers by multiplying: software GL turns pow() into a log and an exp per pixel.
    float h = max(dot(n, normalize(toLight + toEye)), 0.0);
    float h2 = h * h, h4 = h2 * h2, h8 = h4 * h4, h16 = h8 * h8;
    float specular = h16 * h16 * h8 * uSpecular;
    float edge = 1.0 - clamp(dot(n, toEye), 0.0, 1.0);
    float rim = edge * edge * edge * uRim;
    return base * (ambient + uSunColor * diffuse) + uSunColor * specular + uSkyColor * rim;
}
)";

// VERTEX_LIT: the light is taken at the corners and the pixels only interpolate the colour. For
// figures a few dozen pixels tall the difference does not show, and their pixels are most of a
// battle's (tiny triangles shade whole 4x4 blocks on a software rasterizer).
const char* const MESH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;

#ifdef VERTEX_LIT
out vec4 vColor;
#else
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vTint;
out float vFog;
#endif

void main() {
    mat4 world = InstanceWorld();
    vec4 worldPosition = world * vec4(aPosition, 1.0);
    // The cofactor matrix is the inverse-transpose up to the determinant's size, which normalising
    // drops, so normals stay right under squash-and-stretch scales without a per-vertex inverse.
    mat3 m = mat3(world);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 normal = (dot(m[0], cofactor[0]) < 0.0 ? -1.0 : 1.0) * (cofactor * aNormal);
#ifdef VERTEX_LIT
    vec4 base = uColor * aTint;
    vec3 color = base.rgb;
    if (uLit > 0.5) color = Shade(base.rgb, normalize(normal), normalize(uCameraPosition - worldPosition.xyz));
    vColor = vec4(mix(color + uEmission, uFogColor.rgb, FogAmount(worldPosition.xyz)), base.a);
#else
    vNormal = normal;
    vWorldPosition = worldPosition.xyz;
    // Mesh uvs start at the bottom-left, images at the top-left.
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vTint = aTint;
    vFog = FogAmount(worldPosition.xyz);
#endif
    gl_Position = uViewProjection * worldPosition;
}
)";

// Interpolation shortens normals, so they are normalised again, and back faces flip theirs to be
// lit from the side that is seen. Emission is added after the light, so it shows in shade and on
// unlit meshes, but before the fog, so distance hides it as well. Fog changes only the colour and
// leaves alpha as it was.
const char* const MESH_FRAGMENT = R"(
layout(location = 0) out vec4 fragColor;

#ifdef VERTEX_LIT
in vec4 vColor;

void main() { fragColor = vColor; }
#else
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vTint;
in float vFog;

uniform sampler2D uTexture;

void main() {
    vec4 base = uColor * vTint;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
    vec3 color = base.rgb;
    if (uLit > 0.5) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        color = Shade(base.rgb, n, normalize(uCameraPosition - vWorldPosition));
    }
    color += uEmission;
    color = mix(color, uFogColor.rgb, vFog);
    fragColor = vec4(color, base.a);
}
#endif
)";

// Fog thins the shadow instead of tinting it: alpha 0.6 halfway into the fog leaves 0.3, and from
// the fog's end on nothing. Of the tint only alpha is used; the colour comes from uShadowColor.
const char* const SHADOW_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;

out vec2 vUv;
out float vAlpha;

void main() {
    vec4 worldPosition = InstanceWorld() * vec4(aPosition, 1.0);
    vUv = aUv;
    vAlpha = aTint.a * (1.0 - FogAmount(worldPosition.xyz));
    gl_Position = uViewProjection * worldPosition;
}
)";

const char* const SHADOW_FRAGMENT = R"(
in vec2 vUv;
in float vAlpha;

uniform vec3 uShadowColor;

layout(location = 0) out vec4 fragColor;

void main() {
    float d = length(vUv * 2.0 - 1.0);
    // Solid core under the caster, soft edge well past its footprint.
    float alpha = vAlpha * (1.0 - smoothstep(0.35, 1.0, d));
    fragColor = vec4(uShadowColor, alpha);
}
)";

// Turns the quad to the camera by laying the corner, rotated by aRotation.x radians and scaled by
// aCenterSize.w, along the camera's right and up. The uvs expect corners from -0.5 to 0.5: (-0.5,
// 0.5) maps to (0, 0), the image's top left. Locations 3 to 5 and uViewProjection clash with
// INSTANCE_PRELUDE, so the two cannot share a stage.
const char* const PARTICLE_VERTEX = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 3) in vec4 aCenterSize;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aRotation;

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;

out vec2 vUv;
out vec4 vColor;

void main() {
    float c = cos(aRotation.x);
    float s = sin(aRotation.x);
    vec2 corner = vec2(aCorner.x * c - aCorner.y * s, aCorner.x * s + aCorner.y * c) * aCenterSize.w;
    vec3 position = aCenterSize.xyz + uCameraRight * corner.x + uCameraUp * corner.y;
    vUv = vec2(aCorner.x + 0.5, 0.5 - aCorner.y);
    vColor = aColor;
    gl_Position = uViewProjection * vec4(position, 1.0);
}
)";

// Neither light nor fog is applied, so particles keep their colour at any distance; the texture's
// alpha scales the particle's.
const char* const PARTICLE_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;

layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// Shape, params and fill are flat: a triangle takes them from one vertex, so its three vertices
// must carry the same values. The colours and aLocal interpolate, which allows gradients and gives
// each pixel its place within the shape.
const char* const UI_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aColor2;
layout(location = 4) in vec2 aLocal;
layout(location = 5) in vec4 aShape;
layout(location = 6) in vec4 aParams;
layout(location = 7) in vec4 aFill;

uniform mat4 uTransform;

out vec2 vUv;
out vec4 vColor;
out vec4 vColor2;
out vec2 vLocal;
flat out vec4 vShape;
flat out vec4 vParams;
flat out vec4 vFill;

void main() {
    vUv = aUv;
    vColor = aColor;
    vColor2 = aColor2;
    vLocal = aLocal;
    vShape = aShape;
    vParams = aParams;
    vFill = aFill;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// vParams.x picks the kind: up to 0.5 plain, up to 1.5 a rounded box, above that a glyph, the last
// two needing their defines. RoundedBox is negative inside: half size (50, 20) with radius 8 gives
// -20 at the centre and 0 at (50, 0). Outlines grow inwards from the edge; a softness above 0
// replaces them with a fade. A glyph's edge is at 0.5, so vParams.z of 0.2 adds a band from 0.3.
// vFill.x picks no fill, horizontal, vertical or radial; an amount of 0.25 shows a quarter of the
// length, or a quarter turn from angle vFill.z.
const char* const UI_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vColor2;
in vec2 vLocal;
flat in vec4 vShape;
flat in vec4 vParams;
flat in vec4 vFill;

uniform sampler2D uImage;
uniform sampler2D uFont;
uniform vec2 uFontSize;

layout(location = 0) out vec4 fragColor;

const float TWO_PI = 6.28318530718;

float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + vec2(radius);
    return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - radius;
}

// Coverage of the filled part: 1 inside, 0 outside, anti-aliased across one pixel.
float FillMask() {
    float method = vFill.x;
    if (method < 0.5) return 1.0;
    float amount = vFill.y;
    if (amount >= 0.9999) return 1.0;
    vec2 t = vLocal / max(vShape.xy, vec2(0.0001));
    if (method < 2.5) {
        // Position along the fill direction, 0 at the origin edge; local y grows downwards.
        float along = method < 1.5 ? (vFill.z < 0.5 ? t.x : -t.x) : (vFill.z < 0.5 ? -t.y : t.y);
        along = along * 0.5 + 0.5;
        float w = max(fwidth(along), 0.00001);
        return clamp((amount - along) / w + 0.5, 0.0, 1.0);
    }
    float angle = atan(t.x, -t.y);  // clockwise from straight up
    float swept = vFill.w > 0.5 ? angle - vFill.z : vFill.z - angle;
    swept = mod(swept + 2.0 * TWO_PI, TWO_PI);
    float aa = (fwidth(t.x) + fwidth(t.y)) / max(length(t), 0.001);
    return clamp((amount * TWO_PI - swept) / max(aa, 0.00001) + 0.5, 0.0, 1.0);
}

void main() {
    float mode = vParams.x;
    vec4 color = vColor;
#ifdef UI_TEXTURED
    if (vParams.y > 0.5) color *= texture(uImage, vUv);
#endif
    if (mode > 1.5) {
#ifdef UI_GLYPH
        // Glyph from the distance-field atlas, with an optional outline band around it.
        float dist = texture(uFont, vUv / uFontSize).r;
        float w = max(fwidth(dist) * 0.7, 0.001);
        float fill = smoothstep(0.5 - w, 0.5 + w, dist);
        float edge = 0.5 - vParams.z;
        float outer = smoothstep(edge - w, edge + w, dist);
        color = vec4(mix(vColor2.rgb, vColor.rgb, fill), outer * mix(vColor2.a, vColor.a, fill));
#endif
    } else if (mode > 0.5) {
#ifdef UI_SHAPE
        float d = RoundedBox(vLocal, vShape.xy, vShape.z);
        float softness = vParams.w;
        if (softness > 0.0) {
            color.a *= 1.0 - smoothstep(-softness, softness, d);
        } else {
            float aa = max(fwidth(d), 0.0001);
            float outline = vParams.z;
            if (outline > 0.0) {
                float inside = clamp(0.5 - (d + outline) / aa, 0.0, 1.0);
                color = mix(vColor2, color, inside);
            }
            color.a *= clamp(0.5 - d / aa, 0.0, 1.0);
        }
#endif
    }
#ifdef UI_FILL
    color.a *= FillMask();
#endif
    fragColor = color;
}
)";

}  // namespace eng::glshaders
