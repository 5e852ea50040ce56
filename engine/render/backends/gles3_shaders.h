/*
 * Shader pairs held as raw strings, each vertex stage feeding the fragment stage after it through
 * outputs that must agree in name, type and flat qualifier. Attribute locations are fixed in the
 * text, so vertex and instance buffers must be laid out to match, while uniforms are found by
 * name. Discs, sprites and UI items get their four corners from gl_VertexID in triangle-strip
 * order, and sky and present make one oversized triangle from three ids, so none of these need a
 * corner buffer. Colours leave with straight alpha, not multiplied in, and blending has to expect
 * that. The version directive must stay the first text of each string, or the shader does not
 * compile.
 */
#pragma once
// GLSL ES 3.00 sources of the renderer's programs. Kept to the WebGL 2 subset.
namespace engine::gfx::shaders {

// ---- Lit meshes, instanced: per-instance model, normal matrix, colour, emissive ----------------
inline constexpr const char* kMeshVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iEmissive;  // rgb added, w: 1 lit, 0 unlit
layout(location = 11) in vec4 aColor;     // per-vertex colour (white when the mesh has none)
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec4 vEmissive;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vColor = iColor * aColor;
    vEmissive = iEmissive;
    gl_Position = uViewProj * world;
}
)";

// Wrapped diffuse, a sky/ground hemisphere for the ambient, a soft rim and a small highlight:
// bright and friendly rather than physically exact.
inline constexpr const char* kMeshFs = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec4 vEmissive;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uEye;
out vec4 oColor;
void main() {
    vec3 base = vColor.rgb;
    if (vEmissive.w < 0.5) {
        oColor = vec4(base + vEmissive.rgb, vColor.a);
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uEye - vWorld);
    float diffuse = clamp(dot(n, uToLight) * 0.75 + 0.25, 0.0, 1.0);
    vec3 hemi = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    // Powers by multiplication: pow() costs far more on software GL, for the same picture.
    float edge = 1.0 - clamp(dot(n, v), 0.0, 1.0);
    float rim = edge * edge * edge;
    float h = max(dot(n, normalize(uToLight + v)), 0.0);
    float h2 = h * h, h4 = h2 * h2, h8 = h4 * h4, h32 = h8 * h8 * h8 * h8;
    float specular = h32 * h8;
    vec3 color = base * (hemi * 0.62 + uLightColor * diffuse * 0.6)
               + uLightColor * specular * 0.22
               + mix(base, vec3(1.0), 0.5) * rim * 0.22
               + vEmissive.rgb;
    oColor = vec4(color, vColor.a);
}
)";

// ---- Lines: camera-facing ribbons built on the CPU, with soft edges ---------------------------------
inline constexpr const char* kLineVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aAcross;
uniform mat4 uViewProj;
out vec4 vColor;
out float vAcross;
void main() {
    vColor = aColor;
    vAcross = aAcross;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
// The fade is measured in pixels, not in ribbon width: fwidth tells how far vAcross moves per
// pixel, and alpha falls to 0 over the last 1.5 pixels before 1 or -1. On a ribbon 10 pixels wide
// running from -1 to 1, w is 0.2, so the fade starts at 0.7. The derivative is taken from vAcross
// and not from edge, because abs folds at the centre line and would give too small a step there.
// The floor of 0.001 keeps the two smoothstep edges apart, as equal edges are undefined.
// Brightness runs from 1.05 at the centre to 0.8 at the rim.
inline constexpr const char* kLineFs = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in float vAcross;
out vec4 oColor;
void main() {
    float edge = abs(vAcross);
    float w = max(fwidth(vAcross), 0.001);
    float a = 1.0 - smoothstep(1.0 - w * 1.5, 1.0, edge);
    // A brighter core so wires read as lit cables.
    vec3 c = vColor.rgb * (1.05 - 0.25 * edge * edge);
    oColor = vec4(c, vColor.a * a);
}
)";

// ---- Soft discs, instanced (position, size; colour): particles and halos facing the camera, and
// blob shadows lying on the ground (uCamRight, uCamUp: the ground's x and z; uPull 0) ------------------
inline constexpr const char* kParticleVs = R"(#version 300 es
layout(location = 0) in vec4 iPosSize;
layout(location = 1) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform float uPull;  // 1: depth at the disc's sphere nearest the eye; 0: at the disc
out vec2 vLocal;
out vec4 vColor;
const vec2 kCorners[4] = vec2[4](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, 1.0));
void main() {
    vec2 c = kCorners[gl_VertexID];
    vLocal = c;
    vColor = iColor;
    float radius = iPosSize.w * 0.5;
    vec3 p = iPosSize.xyz + (uCamRight * c.x + uCamUp * c.y) * radius;
    vec4 clip = uViewProj * vec4(p, 1.0);
    // Depth of the disc's sphere at its nearest to the camera: a glow just above the ground
    // stays round instead of losing the half that dips below it, and only what stands in
    // front of the glow hides it.
    vec4 near = uViewProj * vec4(p + cross(uCamUp, uCamRight) * radius * uPull, 1.0);  // towards the eye
    gl_Position = near.w > 0.0 ? vec4(clip.xy, near.z / near.w * clip.w, clip.w) : clip;
}
)";
inline constexpr const char* kParticleFs = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in vec4 vColor;
uniform vec2 uFalloff;  // where the edge starts to fade, and how much brighter the core is
out vec4 oColor;
void main() {
    float d = length(vLocal);
    float a = 1.0 - smoothstep(uFalloff.x, 1.0, d);
    float core = 1.0 - smoothstep(0.0, 0.5, d);
    oColor = vec4(vColor.rgb + core * uFalloff.y, vColor.a * a);
}
)";

// ---- Sky: a full-screen gradient ----------------------------------------------------------------------
inline constexpr const char* kSkyVs = R"(#version 300 es
out float vT;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vT = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";
// The vertex ids 0, 1 and 2 give corners (-1,-1), (3,-1) and (-1,3), so after clipping vT runs
// from 0 at the bottom of the viewport to 1 at the top. Depth is exactly 1, the far plane: against
// a buffer cleared to 1, the depth test must accept equal values or be off. Both branches give the
// pure horizon colour at 0.55, so there is no seam, and smoothstep flattens there, so no crease
// shows either. At 0.275 the result is half bottom and half horizon; at 0.775 it is half horizon
// and half top.
inline constexpr const char* kSkyFs = R"(#version 300 es
precision mediump float;
in float vT;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 oColor;
void main() {
    // The horizon colour a little above the middle, where a tilted camera's ground ends.
    vec3 c = vT < 0.55 ? mix(uBottom, uHorizon, smoothstep(0.0, 0.55, vT))
                       : mix(uHorizon, uTop, smoothstep(0.55, 1.0, vT));
    oColor = vec4(c, 1.0);
}
)";

// ---- Present: the resolved frame copied to the window, pixel for pixel ---------------------------------
// A draw of our own rather than a blit: software GL builds its blit path on first use,
// which costs more than this small program.
inline constexpr const char* kPresentVs = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
// texelFetch reads one texel by integer position with no filtering, which keeps the copy exact.
// gl_FragCoord lies at pixel centres and the cast drops the half: with uCorner.x at 100, window
// pixel 130.5 becomes 130 and reads column 30. Rows count from the bottom on both sides, so
// nothing is flipped. The viewport or scissor must keep the draw inside the picture, because a
// fetch outside the texture is not defined. uFrame has to be the resolved copy, as a sampler2D
// cannot read a multisampled target. Alpha is forced to 1 so that what blending left in the
// frame's alpha cannot make the window see-through.
inline constexpr const char* kPresentFs = R"(#version 300 es
precision mediump float;
uniform sampler2D uFrame;
uniform ivec2 uCorner;  // the picture's bottom-left corner on the window
out vec4 oColor;
void main() {
    oColor = vec4(texelFetch(uFrame, ivec2(gl_FragCoord.xy) - uCorner, 0).rgb, 1.0);
}
)";

// ---- Sprites: flat quads in the world (rect, circle or rounded rect), instanced -------------------------
inline constexpr const char* kSpriteVs = R"(#version 300 es
layout(location = 0) in vec4 iModel0;
layout(location = 1) in vec4 iModel1;
layout(location = 2) in vec4 iModel2;
layout(location = 3) in vec4 iModel3;
layout(location = 4) in vec4 iColor;
layout(location = 5) in vec4 iShape;  // half size xy, corner radius
uniform mat4 uViewProj;
out vec2 vLocal;
flat out vec4 vColor;
flat out vec3 vShape;
const vec2 kCorners[4] = vec2[4](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, 1.0));
void main() {
    vec2 c = kCorners[gl_VertexID];
    vLocal = c * iShape.xy;
    vColor = iColor;
    vShape = iShape.xyz;
    gl_Position = uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(vLocal, 0.0, 1.0));
}
)";
// d is the signed distance to the outline, negative inside. With half size (2, 1) and radius 0.5,
// the centre gives -1, the distance to the nearest side, and the point (1.9, 0.9) gives about
// 0.07, just outside the rounded corner. The radius is not clamped here, so it must come in no
// larger than the shorter half. fwidth turns one pixel into sprite units, which keeps the edge
// equally sharp near and far, with half alpha on the outline itself. Discarding clear fragments
// keeps the cut corners from writing depth when depth writes are on.
inline constexpr const char* kSpriteFs = R"(#version 300 es
precision highp float;
in vec2 vLocal;
flat in vec4 vColor;
flat in vec3 vShape;  // half size xy, corner radius in the sprite's units (circle: the shorter half)
out vec4 oColor;
void main() {
    vec2 q = abs(vLocal) - vShape.xy + vShape.z;
    float d = min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - vShape.z;
    float w = max(fwidth(d), 1e-6);
    float a = vColor.a * (1.0 - smoothstep(-w, w, d));
    if (a <= 0.0) discard;
    oColor = vec4(vColor.rgb, a);
}
)";

// ---- UI and text: rounded rects, triangles, SDF glyphs and images, instanced ---------------------------
inline constexpr const char* kUiVs = R"(#version 300 es
layout(location = 0) in vec4 iRect;      // centre xy, half size
layout(location = 1) in vec4 iShape;     // radius, rotation, softness, ring
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec4 iUv;        // u0 v0 u1 v1, or triangle p0 p1
layout(location = 4) in vec4 iExtra;     // triangle p2, kind, glyph outline
layout(location = 5) in vec4 iOutlineColor;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vUv;
flat out vec4 vRect;
flat out vec4 vShape;
flat out vec4 vColor;
flat out vec4 vTri;
flat out vec4 vExtra;
flat out vec4 vOutlineColor;
const vec2 kCorners[4] = vec2[4](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, 1.0));
void main() {
    vec2 c = kCorners[gl_VertexID];
    int kind = int(iExtra.z + 0.5);
    float pad = kind == 2 || kind == 4 ? 0.0 : iShape.z + 1.5;
    vec2 local = c * (iRect.zw + pad);
    float cs = cos(iShape.y), sn = sin(iShape.y);
    vec2 p = iRect.xy + vec2(cs * local.x - sn * local.y, sn * local.x + cs * local.y);
    gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vLocal = local;
    vec2 t = local / max(iRect.zw, vec2(1e-4)) * 0.5 + 0.5;
    vUv = mix(iUv.xy, iUv.zw, t);
    vRect = iRect;
    vShape = iShape;
    vColor = iColor;
    vTri = iUv;
    vExtra = iExtra;
    vOutlineColor = iOutlineColor;
}
)";
// The kind arrives as a float and is rounded: 1 triangle, 2 glyph, 3 image, 4 iris, anything else
// a rounded box. Glyph edges sit at 0.5 in the font field, so an outline of 0.2 moves the outer
// edge to 0.3. Triangle points are relative to the item's centre, may wind either way, and must be
// distinct, since edge lengths are divisors. A ring of 4 is zero at d = 0 and d = -4, leaving a
// band inside the outline. Softness 6 fades from -3.5 to 3.5, within the vertex stage's padding;
// that padding pushes vUv past the image, hence the clamp.
inline constexpr const char* kUiFs = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in vec2 vUv;
flat in vec4 vRect;
flat in vec4 vShape;
flat in vec4 vColor;
flat in vec4 vTri;
flat in vec4 vExtra;
flat in vec4 vOutlineColor;
uniform sampler2D uFont;
uniform sampler2D uImage;
out vec4 oColor;
float RoundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - r;
}
float Triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                     vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
void main() {
    int kind = int(vExtra.z + 0.5);
    float softness = vShape.z;
    if (kind == 2) {
        float d = texture(uFont, vUv).r;
        float w = max(fwidth(d) * 0.7, 1e-4) + softness;
        float outline = vExtra.w;
        float fill = smoothstep(0.5 - w, 0.5 + w, d);
        float outer = smoothstep(0.5 - outline - w, 0.5 - outline + w, d);
        vec4 c = outline > 0.0 ? mix(vOutlineColor, vColor, fill) : vColor;
        float a = outline > 0.0 ? outer * c.a : fill * c.a;
        // The field ends a few pixels out (at 0); a wide outline or blur must not fill the
        // rest of the glyph's quad.
        a *= smoothstep(0.0, 0.08, d);
        if (a <= 0.0) discard;
        oColor = vec4(c.rgb, a);
        return;
    }
    if (kind == 4) {
        // A closed iris (no radius) covers everything, with no pinhole left by the smoothing.
        float hole = length(vLocal) - vShape.x;
        float a = vColor.a * (vShape.x <= 0.0 ? 1.0 : smoothstep(-0.75, 0.75, hole));
        if (a <= 0.0) discard;
        oColor = vec4(vColor.rgb, a);
        return;
    }
    float d;
    if (kind == 1) {
        // Grown by `radius` so triangles that share an edge leave no seam.
        d = Triangle(vLocal, vTri.xy, vTri.zw, vExtra.xy) - vShape.x;
    } else {
        d = RoundBox(vLocal, vRect.zw, min(vShape.x, min(vRect.z, vRect.w)));
    }
    float ring = vShape.w;
    if (ring > 0.0) d = abs(d + ring * 0.5) - ring * 0.5;
    float cover = 1.0 - smoothstep(-0.5 - softness * 0.5, 0.5 + softness * 0.5, d);
    vec4 c = vColor;
    if (kind == 3) c *= texture(uImage, clamp(vUv, 0.0, 1.0));
    float a = c.a * cover;
    if (a <= 0.0) discard;
    oColor = vec4(c.rgb, a);
}
)";

}  // namespace engine::gfx::shaders
