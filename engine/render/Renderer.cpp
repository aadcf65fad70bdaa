/*
 * Draws one world into an offscreen target, lays the UI over it and can copy the result to the
 * window. Render first fills the render textures of preview cameras, then the main view, world
 * canvases and screen UI, so the UI can show pictures made in the same frame. DrawWorld does the
 * 3D part for both kinds of camera, from the component registry, in instanced batches. State holds
 * the GL objects and the scratch lists that the views share one after another. The window's
 * context must be current whenever GL is called, so the entry points that draw, read back or
 * destroy make it current first.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointLight.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Window.h"
#include "engine/render/internal/Gl.h"
#include "engine/render/internal/GlResources.h"
#include "engine/render/internal/Registry.h"
#include "engine/render/internal/Shaders.h"
#include "engine/render/internal/TextureCache.h"
#include "engine/render/internal/UiPass.h"
#include "engine/render/internal/WorldUiPass.h"
#include "engine/ui/UiDrawList.h"

namespace engine::render {

using detail::MeshInstance;

namespace {

// One mesh renderer's entry for a view. The mesh and material pointers are borrowed from the
// renderer component, so an item is good only during the DrawWorld call that gathered it.
struct DrawItem {
    uint64_t meshSerial;
    uint64_t materialSerial;
    const std::shared_ptr<const Mesh>* mesh;
    const Material* material;
    bool textured;  // drawn after the untextured meshes: its texture may be see-through
    bool mirrored;  // negative scale: the winding flips, so front faces are clockwise
    MeshInstance instance;
};

// Items in one batch share a single instanced draw, so whatever needs a GL state change between
// draws must match. The textured flag isn't compared because it comes from the material, whose
// serial already is.
bool SameBatch(const DrawItem& a, const DrawItem& b) {
    return a.meshSerial == b.meshSerial && a.materialSerial == b.materialSerial && a.mirrored == b.mirrored;
}

// Sort order that makes SameBatch runs contiguous: it must compare every field SameBatch does, or
// one batch would be split into several draws. Untextured items come first whatever their serials.
bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
    if (a.textured != b.textured) return b.textured;
    if (a.meshSerial != b.meshSerial) return a.meshSerial < b.meshSerial;
    if (a.materialSerial != b.materialSerial) return a.materialSerial < b.materialSerial;
    return a.mirrored < b.mirrored;
}

// The GL side of a render texture; freed once the game drops its RenderTexture.
struct GpuRenderTexture {
    // Weak, so the cached GL target doesn't keep the game's texture alive; its expiry is what
    // tells PruneRenderTextures to free the target.
    std::weak_ptr<RenderTexture> source;
    std::unique_ptr<detail::RenderTarget> target;
};

// Reads a framebuffer's pixels, flipping them to top row first.
Image ReadFramebuffer(GLuint framebuffer, int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    size_t row = static_cast<size_t>(width) * 4;
    image.rgba.resize(bottomUp.size());
    // GL returns the bottom row first. With height 3, output row 0 is copied from source row 2,
    // row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.rgba.data() + static_cast<size_t>(y) * row,
                    bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row);
    return image;
}

struct ParticleInstance {
    float centerSize[4];
    float color[4];
};

// `scroll`: texture tiles along v and the shift along v (MeshRenderer::TextureScroll).
void Store(const glm::mat4& m, const Color& c, MeshInstance& out, float emission = 0.0f,
           glm::vec2 scroll = {1.0f, 0.0f}) {
    // Relies on glm storing a matrix as 16 contiguous floats, column by column.
    std::memcpy(out.model, &m[0][0], sizeof(out.model));
    out.color[0] = c.r;
    out.color[1] = c.g;
    out.color[2] = c.b;
    out.color[3] = c.a;
    out.params[0] = emission;
    out.params[1] = scroll.x;
    out.params[2] = scroll.y;
    out.params[3] = 0.0f;
}

// The first kMaxPointLights enabled lights of `world` with some light to give, packed for the
// mesh shader; returns how many.
int GatherPointLights(const World& world, float* positions, float* colors) {
    // The arrays must hold kMaxPointLights entries of 4 and 3 floats. The third light found, with
    // count at 2, fills positions 8 to 11 and colours 6 to 8.
    int count = 0;
    for (const PointLight* light : detail::GetRegistry().lights) {
        if (count == kMaxPointLights) break;
        // Skipped lights don't advance the count, so a light of another world or one at zero
        // intensity takes none of the limited slots.
        if (&light->GetWorld() != &world || light->Intensity() <= 0.0f) continue;
        const glm::vec3 p = light->GetTransform().Position();
        const Color& c = light->GetColor();
        float* pos = positions + count * 4;
        pos[0] = p.x;
        pos[1] = p.y;
        pos[2] = p.z;
        pos[3] = light->Range();
        float* col = colors + count * 3;
        // Intensity is multiplied into the colour here, so the packed values can exceed 1 and no
        // separate intensity is uploaded.
        col[0] = c.r * light->Intensity();
        col[1] = c.g * light->Intensity();
        col[2] = c.b * light->Intensity();
        ++count;
    }
    return count;
}

// A flat disc of radius 1 facing up, so a shadow's scale is directly its radius. One centre and 25
// rim vertices make 24 triangles; the last rim vertex repeats the first position, which lets the
// index loop use i + 1 without wrapping around.
std::shared_ptr<const Mesh> MakeShadowDisc() {
    constexpr int kSegments = 24;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    vertices.push_back({{0, 0, 0}, {0, 1, 0}});
    for (int i = 0; i <= kSegments; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / kSegments;
        vertices.push_back({{std::cos(a), 0, std::sin(a)}, {0, 1, 0}});
    }
    // The later rim vertex comes before the earlier one, which makes the winding counter-clockwise
    // about +y like the other meshes.
    for (uint32_t i = 1; i <= kSegments; ++i) indices.insert(indices.end(), {0u, i + 1, i});
    return std::make_shared<Mesh>("ShadowDisc", std::move(vertices), std::move(indices));
}

// Grows a stream buffer when needed and uploads `bytes` to it.
void Upload(GLuint buffer, const void* data, size_t bytes) {
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
    // Each call replaces the buffer's whole storage. Draws already issued keep the old data, so
    // several views in one frame can reuse the same buffer.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

}  // namespace

// The renderer's GL objects and reusable lists. It is also the texture source handed to the UI
// passes, which resolve render texture ids through ExternalTexture. The vectors are cleared rather
// than recreated for each view, so their capacity carries over.
struct Renderer::State final : detail::ExternalTextureSource {
    bool gles = false;
    detail::ShaderProgram meshProgram, shadowProgram, particleProgram;
    GLint meshViewProjection = -1, meshLightDirection = -1, meshLightColor = -1, meshAmbient = -1;
    GLint meshPointCount = -1, meshPointPositions = -1, meshPointColors = -1;
    GLint meshTextured = -1, meshTexture = -1;
    float pointPositions[kMaxPointLights * 4] = {};
    float pointColors[kMaxPointLights * 3] = {};
    GLint shadowViewProjection = -1;
    GLint particleViewProjection = -1, particleRight = -1, particleUp = -1;
    detail::MeshCache meshes;
    detail::TextureCache textures;
    detail::RenderTarget target;
    detail::UiPass ui;
    detail::WorldUiPass worldUi;
    GLuint instanceBuffer = 0;
    GLuint shadowBuffer = 0;
    GLuint particleBuffer = 0;
    GLuint particleVao = 0, particleCorners = 0, particleIndices = 0;
    std::shared_ptr<const Mesh> shadowDisc = MakeShadowDisc();
    std::vector<DrawItem> items;
    std::vector<MeshInstance> instances;
    std::vector<MeshInstance> shadows;
    std::vector<ParticleInstance> particles;
    std::unordered_map<uint32_t, GpuRenderTexture> renderTextures;

    // The GL target of a render texture, made (and cleared) on first use; null when it cannot be.
    detail::RenderTarget* TargetFor(const std::shared_ptr<RenderTexture>& texture) {
        // An entry is added only after its target is ready, so a failed creation is tried again on
        // the next call. The previous framebuffer is bound again on both outcomes, or the pass
        // that asked would go on drawing into the new texture.
        auto it = renderTextures.find(texture->Id());
        if (it == renderTextures.end()) {
            GpuRenderTexture gpu{texture, std::make_unique<detail::RenderTarget>()};
            // May run in the middle of a pass (the UI showing a texture nobody drew yet).
            GLint bound = 0;
            gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
            bool ready = gpu.target->Ensure(texture->Width(), texture->Height());
            if (ready) {
                gl::BindFramebuffer(GL_FRAMEBUFFER, gpu.target->Framebuffer());
                gl::ClearColor(0, 0, 0, 0);
                gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            }
            gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
            if (!ready) return nullptr;
            it = renderTextures.emplace(texture->Id(), std::move(gpu)).first;
        }
        // Points at the object the unique_ptr owns, so it survives later insertions into the map
        // and is valid until the entry is pruned.
        return it->second.target.get();
    }

    GLuint ExternalTexture(uint32_t id) override {
        std::shared_ptr<RenderTexture> texture = RenderTexture::Find(id);
        // 0 stands for no texture: the id names nothing alive, or its GL target couldn't be made.
        if (!texture) return 0;
        detail::RenderTarget* target = TargetFor(texture);
        return target ? target->ColorTexture() : 0;
    }

    void PruneRenderTextures() {
        // Ids aren't reused in a run, so an entry awaiting removal here can't be mistaken for a
        // newer texture's.
        std::erase_if(renderTextures, [](const auto& entry) { return entry.second.source.expired(); });
    }

    ~State() {
        // Names still at zero are skipped, because Init may have failed before generating them.
        GLuint buffers[] = {instanceBuffer, shadowBuffer, particleBuffer, particleCorners, particleIndices};
        for (GLuint b : buffers)
            if (b) gl::DeleteBuffers(1, &b);
        if (particleVao) gl::DeleteVertexArrays(1, &particleVao);
    }

    bool Init(const RendererOptions& options) {
        // Stops at the first part that fails, leaving the rest unbuilt; Create then discards the
        // renderer. The gles flag must be set before this runs, since every build here depends on
        // it.
        if (!meshProgram.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, gles) ||
            !shadowProgram.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, gles) ||
            !particleProgram.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment, gles) ||
            !ui.Init(gles, options.contentRoot) || !worldUi.Init(gles))
            return false;
        meshViewProjection = meshProgram.Uniform("u_viewProjection");
        meshLightDirection = meshProgram.Uniform("u_lightDirection");
        meshLightColor = meshProgram.Uniform("u_lightColor");
        meshAmbient = meshProgram.Uniform("u_ambient");
        meshPointCount = meshProgram.Uniform("u_pointCount");
        meshPointPositions = meshProgram.Uniform("u_pointPositions");
        meshPointColors = meshProgram.Uniform("u_pointColors");
        meshTextured = meshProgram.Uniform("u_textured");
        meshTexture = meshProgram.Uniform("u_texture");
        textures.SetContentRoot(options.contentRoot);
        shadowViewProjection = shadowProgram.Uniform("u_viewProjection");
        particleViewProjection = particleProgram.Uniform("u_viewProjection");
        particleRight = particleProgram.Uniform("u_right");
        particleUp = particleProgram.Uniform("u_up");
        gl::GenBuffers(1, &instanceBuffer);
        gl::GenBuffers(1, &shadowBuffer);
        gl::GenBuffers(1, &particleBuffer);

        // One quad shared by all particles: four corners around the origin, and two triangles that
        // meet along the diagonal from corner 0 to corner 2.
        const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
        const uint32_t quad[] = {0, 1, 2, 0, 2, 3};
        gl::GenVertexArrays(1, &particleVao);
        gl::BindVertexArray(particleVao);
        gl::GenBuffers(1, &particleCorners);
        gl::BindBuffer(GL_ARRAY_BUFFER, particleCorners);
        gl::BufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
        gl::EnableVertexAttribArray(0);
        gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        gl::GenBuffers(1, &particleIndices);
        // The vertex array records this binding, so it must be made while particleVao is bound.
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIndices);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
        // VertexAttribPointer captures the array buffer bound at that moment, so the switch from
        // corners to instances has to come before attributes 1 and 2 are set. Later uploads refill
        // the same buffer name, and the vertex array needs no new setup.
        gl::BindBuffer(GL_ARRAY_BUFFER, particleBuffer);
        gl::EnableVertexAttribArray(1);
        gl::VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), nullptr);
        // A divisor of 1 advances the attribute once per particle instead of once per corner.
        gl::VertexAttribDivisor(1, 1);
        gl::EnableVertexAttribArray(2);
        gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                                reinterpret_cast<const void*>(offsetof(ParticleInstance, color)));
        gl::VertexAttribDivisor(2, 1);
        gl::BindVertexArray(0);
        return true;
    }
};

Renderer::Renderer(World& world, std::shared_ptr<Window> window, const RendererOptions& options)
    : world_(world), window_(std::move(window)), options_(options), state_(std::make_unique<State>()) {}

Renderer::~Renderer() {
    // GL objects go while the window's context is still current.
    if (window_) window_->MakeCurrent();
    // Reset in the body, while window_ is still held, instead of leaving it to the order in which
    // members are destroyed.
    state_.reset();
}

std::shared_ptr<Renderer> Renderer::Create(World& world, std::shared_ptr<Window> window,
                                           const RendererOptions& options) {
    if (!window) {
        Log::Error("Renderer: no window to draw into");
        return nullptr;
    }
    window->MakeCurrent();
    // The context has to be current before function addresses are looked up. Load returns the name
    // of a missing function, or null when it found them all.
    if (const char* missing = gl::Load(&SDL_GL_GetProcAddress)) {
        Log::Error(std::string("Renderer: the OpenGL function ") + missing + " is not available");
        return nullptr;
    }
    std::shared_ptr<Renderer> renderer(new Renderer(world, std::move(window), options));
    // The window parameter has been moved from by now, so the flag is read through the renderer's
    // own pointer.
    renderer->state_->gles = renderer->window_->IsGles();
    if (!renderer->state_->Init(options)) return nullptr;
    return renderer;
}

glm::ivec2 Renderer::PixelSize() const {
    // The fixed size applies only when both sides are positive; 640 by 0 falls back to the
    // window's drawable size.
    if (options_.width > 0 && options_.height > 0) return {options_.width, options_.height};
    return window_->DrawableSize();
}

void Renderer::OnDraw() { Render(); }

void Renderer::OnEndOfFrame() {
    state_->meshes.PruneExpired();
    state_->PruneRenderTextures();
}

void Renderer::Render() {
    auto started = std::chrono::steady_clock::now();
    State& s = *state_;
    // Collected locally and published on leaving, so a frame whose target can't be prepared
    // reports fresh default stats instead of the last frame's.
    FrameStats stats;
    window_->MakeCurrent();
    glm::ivec2 size = PixelSize();
    if (!s.target.Ensure(size.x, size.y)) {
        stats_ = stats;
        return;
    }

    // Preview cameras first, so the UI below shows this frame's pictures.
    for (Camera* preview : detail::GetRegistry().cameras) {
        if (&preview->GetWorld() != &world_ || !preview->TargetTexture()) continue;
        detail::RenderTarget* target = s.TargetFor(preview->TargetTexture());
        if (!target) continue;
        gl::BindFramebuffer(GL_FRAMEBUFFER, target->Framebuffer());
        gl::Viewport(0, 0, target->Width(), target->Height());
        const Color& clear = preview->ClearColor();
        gl::ClearColor(clear.r, clear.g, clear.b, clear.a);
        // Clearing obeys the depth mask, so with writes off the old depth values would remain.
        gl::DepthMask(GL_TRUE);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawWorld(*preview, {target->Width(), target->Height()}, stats);
        ++stats.renderTextures;
    }

    gl::BindFramebuffer(GL_FRAMEBUFFER, s.target.Framebuffer());
    gl::Viewport(0, 0, size.x, size.y);
    // Without a main camera the target is cleared to black and the world is skipped, but the
    // screen UI is still drawn.
    Camera* camera = Camera::Main(world_);
    Color clear = camera ? camera->ClearColor() : Color::Black();
    // Alpha is forced to 1 for the main picture, while the previews above keep their camera's
    // clear alpha and can have a see-through background.
    gl::ClearColor(clear.r, clear.g, clear.b, 1.0f);
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera) DrawWorld(*camera, size, stats);
    if (camera && ui_) {
        // World canvases are drawn before the screen UI and are handed the same UI pass, so the
        // font goes up first. The view below uses the projection for the size DrawWorld has just
        // set on the camera.
        s.ui.UploadFont(*ui_);
        const Transform& t = camera->GetTransform();
        detail::WorldUiView view{camera->ViewProjection(), t.Position(), t.Right(), t.Up(), t.Forward(),
                                 camera->CullingMask()};
        detail::WorldUiStats world = s.worldUi.Draw(*ui_, view, s.ui, s);
        stats.drawCalls += world.drawCalls;
        stats.worldCanvasDraws = world.drawCalls;
        stats.worldCanvases = world.canvases;
    }

    if (ui_) {
        stats.drawCalls += s.ui.Draw(*ui_, size.x, size.y, s);
        stats.uiCommands = static_cast<int>(ui_->commands.size());
    }

    // Without present the picture stays in the offscreen target, where ReadPixels can fetch it.
    // With it, a 640 by 360 target is stretched over a 1280 by 720 window with linear filtering,
    // while equal sizes are copied pixel for pixel.
    if (options_.present) {
        glm::ivec2 windowSize = window_->DrawableSize();
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, s.target.Framebuffer());
        gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        gl::BlitFramebuffer(0, 0, size.x, size.y, 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT,
                            size == windowSize ? GL_NEAREST : GL_LINEAR);
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Measured before the buffer swap, so waiting for the display doesn't count as CPU time.
    stats.cpuMicroseconds =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
    if (options_.present) window_->SwapBuffers();
    stats_ = stats;
}

// Draws the world as one camera sees it into the framebuffer and viewport the caller has set.
// Opaque and textured meshes go first and write depth; shadows and then particles follow, tested
// against that depth without writing it. Most stats are added to, because one frame may call this
// for several cameras.
void Renderer::DrawWorld(Camera& camera, glm::ivec2 size, FrameStats& stats) {
    auto started = std::chrono::steady_clock::now();
    State& s = *state_;
    // Set before the matrix is fetched, so the projection fits this target and not the one the
    // camera last drew to.
    camera.SetPixelSize({static_cast<float>(size.x), static_cast<float>(size.y)});
    glm::mat4 viewProjection = camera.ViewProjection();
    uint32_t mask = camera.CullingMask();
    const double time = world_.Clock().time;

    // Gather renderers and sort them so equal mesh + material runs are contiguous.
    s.items.clear();
    s.shadows.clear();
    for (MeshRenderer* r : detail::GetRegistry().renderers) {
        if (&r->GetWorld() != &world_ || !r->GetMesh()) continue;
        const SceneObject& object = r->GetObject();
        // Each layer is one bit of the mask: layer 5 is drawn when bit 5, value 32, is set. A
        // skipped object casts no shadow either.
        if (((mask >> object.Layer()) & 1u) == 0) continue;
        const Transform& t = object.GetTransform();
        glm::mat4 model = t.LocalToWorldMatrix();
        const Material& material = *r->GetMaterial();
        // A negative determinant means an odd number of mirrored axes: scale (-1, 1, 1) gives -1
        // and flips the winding, while (-1, -1, 1) gives 1 and doesn't.
        DrawItem item{r->GetMesh()->Serial(), material.Serial(), &r->GetMesh(), &material, material.HasTexture(),
                      glm::determinant(glm::mat3(model)) < 0.0f, {}};
        Store(model, r->DrawColor(), item.instance, r->GetFloat(kEmissionProperty),
              item.textured ? r->TextureScroll(time) : glm::vec2(1.0f, 0.0f));
        s.items.push_back(item);
        if (r->CastShadow()) {
            glm::vec3 p = t.Position();
            glm::vec3 scale = t.LossyScale();
            // The larger horizontal scale keeps the round disc wide enough. A footprint of 0.5
            // with scales x = -2 and z = 1 and a shadowScale of 1 gives 0.5 * 2 * 1 = 1.
            float radius = r->GetMesh()->FootprintRadius() * std::max(std::abs(scale.x), std::abs(scale.z)) *
                           lighting_.shadowScale;
            // The object's own height is ignored, so the shadow stays on the ground plane when the
            // object rises. The extra 0.02 keeps the disc from flickering against a floor at
            // shadowHeight.
            glm::mat4 m = glm::translate(glm::mat4(1.0f), {p.x, lighting_.shadowHeight + 0.02f, p.z}) *
                          glm::scale(glm::mat4(1.0f), {radius, 1.0f, radius});
            s.shadows.emplace_back();
            Store(m, Color(0, 0, 0, lighting_.shadowOpacity), s.shadows.back());
        }
    }
    std::sort(s.items.begin(), s.items.end(), DrawsBefore);
    // Copied after sorting, so an index into items is also the index of its instance in the
    // buffer; the batch offsets below depend on it.
    s.instances.clear();
    for (const DrawItem& item : s.items) s.instances.push_back(item.instance);
    stats.meshInstances += static_cast<int>(s.instances.size());
    stats.buildMicroseconds +=
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Enable(GL_BLEND);
    // Alpha has its own factors so that coverage builds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
    // 0.5 = 0.75. The colour factors would give 0.5, leaving preview textures too transparent.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    if (!s.instances.empty()) {
        Upload(s.instanceBuffer, s.instances.data(), s.instances.size() * sizeof(MeshInstance));
        gl::UseProgram(s.meshProgram.Id());
        gl::UniformMatrix4fv(s.meshViewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        glm::vec3 light = glm::normalize(lighting_.direction);
        gl::Uniform3f(s.meshLightDirection, light.x, light.y, light.z);
        gl::Uniform3f(s.meshLightColor, lighting_.color.r, lighting_.color.g, lighting_.color.b);
        gl::Uniform3f(s.meshAmbient, lighting_.ambient.r, lighting_.ambient.g, lighting_.ambient.b);
        // Chosen by world and not by camera, which is why the light count is assigned to the stats
        // and not added up.
        const int points = GatherPointLights(world_, s.pointPositions, s.pointColors);
        stats.pointLights = points;
        gl::Uniform1i(s.meshPointCount, points);
        if (points > 0) {
            gl::Uniform4fv(s.meshPointPositions, points, s.pointPositions);
            gl::Uniform3fv(s.meshPointColors, points, s.pointColors);
        }
        gl::CullFace(GL_BACK);
        // Meshes wind counter-clockwise about their outward normals; the world is left-handed
        // (x right, y up, z forward), so front faces are clockwise on screen, unless the model
        // matrix mirrors them back.
        gl::FrontFace(GL_CW);
        gl::Uniform1i(s.meshTexture, 0);
        gl::Uniform1i(s.meshTextured, 0);
        // Local copies of the GL state, used to skip redundant calls. They must start equal to
        // what is really set: culling off, clockwise fronts and the textured uniform at 0.
        bool culling = false, clockwise = true, textured = false;
        size_t begin = 0;
        while (begin < s.items.size()) {
            // Extends the run while items match. For A A B the first pass draws items 0 and 1 with
            // one call, and the second draws item 2.
            size_t end = begin + 1;
            while (end < s.items.size() && SameBatch(s.items[end], s.items[begin])) ++end;
            const std::shared_ptr<const Mesh>& mesh = *s.items[begin].mesh;
            const detail::GpuMesh& gpu = s.meshes.Get(mesh);
            // A mesh without indices is not drawn, but begin still moves on below, so the loop
            // ends.
            if (gpu.indexCount > 0) {
                bool cull = !mesh->DoubleSided();
                if (cull != culling) {
                    cull ? gl::Enable(GL_CULL_FACE) : gl::Disable(GL_CULL_FACE);
                    culling = cull;
                }
                if (bool cw = !s.items[begin].mirrored; cw != clockwise) {
                    clockwise = cw;
                    gl::FrontFace(clockwise ? GL_CW : GL_CCW);
                }
                // When the cache yields 0 for a texture, the batch is drawn as untextured instead
                // of being dropped.
                GLuint texture = s.items[begin].textured ? s.textures.Get(s.items[begin].material->Texture()) : 0;
                if (texture) {
                    gl::ActiveTexture(GL_TEXTURE0);
                    gl::BindTexture(GL_TEXTURE_2D, texture);
                }
                if ((texture != 0) != textured) {
                    textured = texture != 0;
                    gl::Uniform1i(s.meshTextured, textured ? 1 : 0);
                }
                // The instanced draw call takes no first instance, so the attributes are pointed
                // at the run's start: for begin = 3, three MeshInstance sizes into the buffer.
                detail::MeshCache::BindInstances(gpu, s.instanceBuffer, begin * sizeof(MeshInstance));
                gl::DrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                          static_cast<GLsizei>(end - begin));
                ++stats.drawCalls;
            }
            begin = end;
        }
        // Culling and winding go back to GL's defaults, which the shadow and particle draws below
        // and the next view's state tracking count on.
        if (culling) gl::Disable(GL_CULL_FACE);
        gl::FrontFace(GL_CCW);
    }

    // Blended discs and quads that wrote depth would cut holes in each other where they overlap.
    gl::DepthMask(GL_FALSE);
    if (!s.shadows.empty()) {
        Upload(s.shadowBuffer, s.shadows.data(), s.shadows.size() * sizeof(MeshInstance));
        gl::UseProgram(s.shadowProgram.Id());
        gl::UniformMatrix4fv(s.shadowViewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        const detail::GpuMesh& disc = s.meshes.Get(s.shadowDisc);
        detail::MeshCache::BindInstances(disc, s.shadowBuffer, 0);
        gl::DrawElementsInstanced(GL_TRIANGLES, disc.indexCount, GL_UNSIGNED_INT, nullptr,
                                  static_cast<GLsizei>(s.shadows.size()));
        ++stats.drawCalls;
        stats.shadows += static_cast<int>(s.shadows.size());
    }

    // Particles of all systems go into one list and one draw call, in registry order and without
    // sorting by distance.
    s.particles.clear();
    for (ParticleSystem* system : detail::GetRegistry().particles) {
        if (&system->GetWorld() != &world_) continue;
        if (((mask >> system->GetObject().Layer()) & 1u) == 0) continue;
        for (const Particle& p : system->Particles()) {
            glm::vec3 w = system->ParticleWorldPosition(p);
            Color c = system->ParticleColor(p);
            s.particles.push_back({{w.x, w.y, w.z, system->ParticleSize(p)}, {c.r, c.g, c.b, c.a}});
        }
    }
    if (!s.particles.empty()) {
        Upload(s.particleBuffer, s.particles.data(), s.particles.size() * sizeof(ParticleInstance));
        gl::UseProgram(s.particleProgram.Id());
        gl::UniformMatrix4fv(s.particleViewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        // The camera's own axes span the quads, which keeps them facing the view however it turns.
        glm::vec3 right = camera.GetTransform().Right();
        glm::vec3 up = camera.GetTransform().Up();
        gl::Uniform3f(s.particleRight, right.x, right.y, right.z);
        gl::Uniform3f(s.particleUp, up.x, up.y, up.z);
        gl::BindVertexArray(s.particleVao);
        gl::DrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(s.particles.size()));
        ++stats.drawCalls;
        stats.particles += static_cast<int>(s.particles.size());
    }
    // Depth writes are turned back on for whatever draws next, and the vertex array is unbound so
    // that later index buffer bindings can't change it.
    gl::DepthMask(GL_TRUE);
    gl::BindVertexArray(0);
}

Image Renderer::ReadPixels() const {
    const detail::RenderTarget& target = state_->target;
    // No framebuffer exists until a Render call has prepared the target. The empty image returned
    // here is what makes SavePng report failure.
    if (!target.Framebuffer()) {
        Log::Error("Renderer.ReadPixels: nothing has been rendered yet");
        return {};
    }
    window_->MakeCurrent();
    // Reads the offscreen target and not the window, whose back buffer is undefined after a swap.
    return ReadFramebuffer(target.Framebuffer(), target.Width(), target.Height());
}

Image Renderer::ReadRenderTexture(uint32_t id) const {
    // Looks only at targets that already exist and makes none, so a live texture that no camera or
    // UI has used yet is reported as an error.
    auto it = state_->renderTextures.find(id);
    if (it == state_->renderTextures.end() || !it->second.target->Framebuffer()) {
        Log::Error("Renderer.ReadRenderTexture: render texture " + std::to_string(id) + " has not been drawn or shown");
        return {};
    }
    window_->MakeCurrent();
    const detail::RenderTarget& target = *it->second.target;
    return ReadFramebuffer(target.Framebuffer(), target.Width(), target.Height());
}

bool Renderer::SavePng(const std::string& path) const {
    Image image = ReadPixels();
    if (image.Empty()) return false;
    // Qualified to reach the namespace's function; the bare name would find this member first.
    return render::SavePng(image, path);
}

}  // namespace engine::render
