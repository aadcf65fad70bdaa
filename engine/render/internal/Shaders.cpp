/*
 * Holds the GLSL bodies in vertex and fragment pairs, where each `in` of the fragment stage must
 * match an `out` of its vertex stage by name and type. Attribute locations are a contract with the
 * code that sets up the vertex arrays, so both change together; the shadow shader reads the same
 * instance locations 2 to 6 as the mesh shader. In the mesh pair, u_pointCount must not exceed 8,
 * the array size, and each light's range must be above zero because it is a divisor. At half its
 * range a light fades to 0.5 * 0.5 = 0.25, and surfaces facing away still get 0.35 of that.
 */
#include "engine/render/internal/Shaders.h"

namespace engine::render::shaders {

// Instanced lit meshes: per-vertex position (0), normal (1) and texture coordinates (8);
// per-instance model matrix (2..5), colour (6) and parameters (7: x emission, y texture tiles
// along v, z the texture's shift along v).
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_model0;
layout(location = 3) in vec4 a_model1;
layout(location = 4) in vec4 a_model2;
layout(location = 5) in vec4 a_model3;
layout(location = 6) in vec4 a_color;
layout(location = 7) in vec4 a_params;
layout(location = 8) in vec2 a_uv;
uniform mat4 u_viewProjection;
out vec3 v_normal;
out vec4 v_color;
out vec3 v_world;
out vec2 v_uv;
out float v_emission;
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    v_normal = mat3(transpose(inverse(model))) * a_normal;
    v_color = a_color;
    v_emission = a_params.x;
    v_uv = vec2(a_uv.x, a_uv.y * a_params.y - a_params.z);
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    gl_Position = u_viewProjection * world;
}
)";

// Textured materials (u_textured) multiply the colour by their repeating texture; their fully
// transparent texels leave the depth buffer alone.
const char* const kMeshFragment = R"(
in vec3 v_normal;
in vec4 v_color;
in vec3 v_world;
in vec2 v_uv;
in float v_emission;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform int u_pointCount;
uniform vec4 u_pointPositions[8];  // xyz position, w range
uniform vec3 u_pointColors[8];     // colour times intensity
uniform int u_textured;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    vec4 base = v_color;
    if (u_textured != 0) {
        base *= texture(u_texture, v_uv);
        if (base.a < 0.004) discard;
    }
    vec3 n = normalize(v_normal);
    float diffuse = max(dot(n, -u_lightDirection), 0.0);
    vec3 light = u_ambient + u_lightColor * diffuse;
    for (int i = 0; i < u_pointCount; ++i) {
        vec3 toLight = u_pointPositions[i].xyz - v_world;
        float fade = clamp(1.0 - length(toLight) / u_pointPositions[i].w, 0.0, 1.0);
        float facing = 0.35 + 0.65 * max(dot(n, normalize(toLight)), 0.0);
        light += u_pointColors[i] * fade * fade * facing;
    }
    o_color = vec4(base.rgb * light + base.rgb * v_emission, base.a);
}
)";

// Blob shadows: a unit disc per instance, darkest at the centre and fading to the rim.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_model0;
layout(location = 3) in vec4 a_model1;
layout(location = 4) in vec4 a_model2;
layout(location = 5) in vec4 a_model3;
layout(location = 6) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_local;
out vec4 v_color;
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    v_local = a_position.xz;
    v_color = a_color;
    gl_Position = u_viewProjection * model * vec4(a_position, 1.0);
}
)";

// v_local is the vertex position before the model matrix, so a stretched disc keeps the same
// falloff and simply becomes an ellipse. The disc must have radius 1 in its own xz plane: alpha is
// full up to 0.35, half at 0.675 and zero at 1. An instance alpha of 0.4 thus gives 0.2 at 0.675.
const char* const kShadowFragment = R"(
in vec2 v_local;
in vec4 v_color;
out vec4 o_color;
void main() {
    float fade = 1.0 - smoothstep(0.35, 1.0, length(v_local));
    o_color = vec4(v_color.rgb, v_color.a * fade);
}
)";

// Camera-facing particle quads: per-instance centre + size (1) and colour (2).
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_centerSize;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
uniform vec3 u_right;
uniform vec3 u_up;
out vec2 v_corner;
out vec4 v_color;
void main() {
    vec3 world = a_centerSize.xyz + (u_right * a_corner.x + u_up * a_corner.y) * a_centerSize.w;
    v_corner = a_corner;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

// The fade ends at 0.5 from the centre, so a quad whose corners run from -0.5 to 0.5 shows a round
// dot that just touches its edges, and the instance size acts as the diameter. Alpha is full up to
// 0.3 and half at 0.4. Nothing is discarded, so the transparent corners would still write depth if
// depth writes were on.
const char* const kParticleFragment = R"(
in vec2 v_corner;
in vec4 v_color;
out vec4 o_color;
void main() {
    float fade = 1.0 - smoothstep(0.3, 0.5, length(v_corner));
    o_color = vec4(v_color.rgb, v_color.a * fade);
}
)";

// UI triangles in screen pixels (origin top-left, y down).
const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec2 ndc = vec2(a_position.x / u_screenSize.x * 2.0 - 1.0, 1.0 - a_position.y / u_screenSize.y * 2.0);
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// With u_alphaOnly the red channel scales the alpha alone, so a texel of 0.5 under a vertex alpha
// of 0.8 gives 0.4 and the colour stays that of the vertex. Both switches are uniforms and hold
// for a whole draw call, so glyphs and pictures cannot share one. The world canvas pair below
// carries the kind per vertex instead, which lets one draw mix kinds as long as they share
// u_texture. It compares against 0.5, 1.5 and 2.5 because the kind arrives as an interpolated
// float and may not be an exact whole number.
const char* const kUiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_alphaOnly;
uniform int u_flipV;  // render textures keep their first row at the bottom
out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, u_flipV != 0 ? vec2(v_uv.x, 1.0 - v_uv.y) : v_uv);
    o_color = u_alphaOnly != 0 ? vec4(v_color.rgb, v_color.a * t.r) : v_color * t;
}
)";

// World canvases: anchor plus offset, the offset turned into camera axes for billboards.
const char* const kWorldUiVertex = R"(
layout(location = 0) in vec3 a_anchor;
layout(location = 1) in vec3 a_offset;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec2 a_kindBillboard;
uniform mat4 u_viewProjection;
uniform vec3 u_right;
uniform vec3 u_up;
uniform vec3 u_forward;
out vec2 v_uv;
out vec4 v_color;
out float v_kind;
void main() {
    vec3 turned = u_right * a_offset.x + u_up * a_offset.y + u_forward * a_offset.z;
    vec3 world = a_anchor + (a_kindBillboard.y > 0.5 ? turned : a_offset);
    v_uv = a_uv;
    v_color = a_color;
    v_kind = a_kindBillboard.x;
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

// Kinds: 0 plain colour, 1 glyph (alpha from the font atlas), 2 sprite, 3 render texture.
const char* const kWorldUiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_kind;
uniform sampler2D u_font;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    vec4 c = v_color;
    if (v_kind > 2.5) c *= texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y));
    else if (v_kind > 1.5) c *= texture(u_texture, v_uv);
    else if (v_kind > 0.5) c.a *= texture(u_font, v_uv).r;
    if (c.a <= 0.002) discard;
    o_color = c;
}
)";

}  // namespace engine::render::shaders
