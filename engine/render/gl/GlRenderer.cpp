/*
 * Carries out clears, draws, blits and pixel reads on a GL context, and notes what it did in the
 * command log. Draw picks a shader, fetches its program and hands both to Submit, which sets the
 * target, uniforms and fixed state before drawing; Blit and DrawFullScreenQuad reach Submit
 * through QuadOverViewport. Submit sets the state it depends on for each request rather than
 * trusting what the last one left. The shared vertex and index buffers are refilled by each draw,
 * except when consecutive draws come from the same vertex stream. The active target and its
 * borrowed depth are kept in target_ and depth_, and BindTarget turns them into a framebuffer
 * whenever one is needed.
 */
#include "engine/render/gl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <fmt/format.h>
#include <cstddef>

#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/assets/Texture2D.h"
#include "engine/platform/Console.h"

namespace engine {

namespace {

// Null when no shader asset has that name; ParameterOf then goes straight to the fallback.
const Material* ShaderDefaults(const std::string& shaderName) {
    const Shader* shader = Shader::Find(shaderName);
    return shader ? &shader->defaults() : nullptr;
}

// A material's value, else the shader asset's default, else the fallback.
template <class T, class Get>
T ParameterOf(const Material* material, const Material* defaults, const std::string& name,
              T fallback, Get get) {
    // HasProperty matches by name alone, so a value of another type stops the search here too;
    // BindUniforms warns about that case through Reaches.
    if (material && material->HasProperty(name)) return get(*material);
    if (defaults && defaults->HasProperty(name)) return get(*defaults);
    return fallback;
}

// Whether a parameter of that name set on the material can feed a uniform of that type.
bool Reaches(const Material& m, const std::string& name, GLenum type) {
    // Vectors accept colours as well as vectors, and ints read from the floats, matching how
    // BindUniforms fetches them. A float set under the name of a vec4 uniform gives false.
    switch (type) {
        case GL_SAMPLER_2D:
            return m.textures().contains(name);
        case GL_FLOAT_VEC2:
        case GL_FLOAT_VEC3:
        case GL_FLOAT_VEC4:
            return m.colors().contains(name) || m.vectors().contains(name);
        case GL_FLOAT:
        case GL_INT:
            return m.floats().contains(name);
        case GL_FLOAT_MAT4:
            return m.matrices().contains(name);
        default:
            return false;
    }
}

}  // namespace

// The context has to be current here, since the members made below create GL objects at once.
GlRenderer::GlRenderer(std::unique_ptr<GlContext> context) : context_(std::move(context)) {
    textures_ = std::make_unique<GlTextures>();
    programs_ = std::make_unique<GlPrograms>();
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    pool_.SetMaxSide(maxTextureSize_);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // The attribute layout and the index buffer binding are stored in the vertex array, so Submit
    // restores them with one bind. Locations 0, 1 and 2 are position, colour and texture
    // coordinates; colour bytes are normalised, so 255 reaches the shader as 1.0.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = GLsizei(sizeof(RenderVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(RenderVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(RenderVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(RenderVertex, u)));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Starts on the screen with a viewport that covers it.
    SetTarget(nullptr);
}

GlRenderer::~GlRenderer() {
    // Pool textures go first so their GL objects are freed with the context alive.
    pool_ = RenderTexturePool();
    // These delete GL names, so they go while context_ is still there; as the first declared
    // member it is destroyed after the others.
    textures_.reset();
    programs_.reset();
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GlRenderer::ResizeScreen(int width, int height) {
    context_->Resize(width, height);
    // The viewport depends on the screen's size, so it is set again when the screen is active. A
    // render texture keeps its own viewport.
    if (!activeTarget()) SetTarget(nullptr);
}

RenderCommand GlRenderer::Describe(RenderCommandKind kind) const {
    RenderCommand c;
    c.kind = kind;
    // For the screen, the target's name and format stay at their defaults.
    if (const RenderTexture* t = activeTarget()) {
        c.targetName = t->name();
        c.targetWidth = t->width();
        c.targetHeight = t->height();
        c.targetFormat = t->format();
    } else {
        c.targetWidth = context_->width();
        c.targetHeight = context_->height();
    }
    return c;
}

// Asks for the framebuffer anew on each call, because GlTextures creates storage on first use and
// remakes it when the target's version or format changes.
void GlRenderer::BindTarget() {
    RenderTexture* t = activeTarget();
    glBindFramebuffer(GL_FRAMEBUFFER,
                      t ? textures_->Framebuffer(*t, depth_.get()) : context_->screenFramebuffer());
}

void GlRenderer::SetTarget(RenderTexture* target, RenderTexture* depth) {
    target_ = target;
    // Null depth means the target's own. Passing the target as its own depth comes to the same,
    // and the screen takes no borrowed depth.
    depth_ = target && depth != target ? depth : nullptr;
    BindTarget();
    const int w = target ? target->width() : context_->width();
    const int h = target ? target->height() : context_->height();
    glViewport(0, 0, w, h);
    log_.Add(Describe(RenderCommandKind::SetTarget));
}

void GlRenderer::SetViewport(const PixelRect& viewport) {
    // Lasts until the next SetTarget or Blit, which both go back to the whole target.
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
}

void GlRenderer::Clear(bool color, bool depth, const Color& background) {
    // With nothing to clear, nothing is logged either.
    if (!color && !depth) return;
    BindTarget();
    // glClear obeys the scissor test and the write masks, so a clip rectangle or mask left by an
    // earlier draw would leave parts of the target uncleared.
    glDisable(GL_SCISSOR_TEST);
    GLbitfield bits = 0;
    if (color) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(background.r, background.g, background.b, background.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // Stencil is cleared along with depth: 1 is the farthest depth and 0 the level outside any
        // mask.
        glDepthMask(GL_TRUE);
        glStencilMask(0xff);
        glClearDepthf(1);
        glClearStencil(0);
        bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    glClear(bits);
    RenderCommand c = Describe(RenderCommandKind::Clear);
    c.parameters.colors["color"] = background;
    c.parameters.floats["clearColor"] = color ? 1 : 0;
    c.parameters.floats["clearDepth"] = depth ? 1 : 0;
    log_.Add(std::move(c));
}

// Walks the uniforms of the linked program, not the material's values, so values the shader
// doesn't use cost nothing. The program has to be in use already, because glUniform calls write to
// the current one.
void GlRenderer::BindUniforms(const GlPrograms::Program& program, const DrawRequest& request) {
    const Material* material = request.material;
    const Material* defaults = ShaderDefaults(program.shader);
    // Samplers take texture units in the order they are met: the first gets 0, the second 1.
    int unit = 0;
    for (const auto& u : program.uniforms) {
        if (u.name == "_ViewProjection") {
            glUniformMatrix4fv(u.location, 1, GL_FALSE, request.viewProjection.m.data());
            continue;
        }
        // The insert comes last, so only real mismatches are remembered, and each shader and
        // uniform pair is reported once instead of on every draw.
        if (material && material->HasProperty(u.name) && !Reaches(*material, u.name, u.type) &&
            unreachableWarned_.insert(program.shader + "\n" + u.name).second) {
            Console::Warning(fmt::format(
                "Shader \"{}\": the material's \"{}\" does not match the type of its uniform",
                program.shader, u.name));
        }
        switch (u.type) {
            case GL_SAMPLER_2D: {
                // The request's own texture beats the material's for _MainTex. If no texture is
                // found, Bind gets null and supplies white, which leaves a colour multiplied by it
                // unchanged.
                const Texture* texture =
                    request.texture && u.name == "_MainTex"
                        ? request.texture
                        : ParameterOf<const Texture*>(material, defaults, u.name, nullptr,
                                                      [&](const Material& m) -> const Texture* {
                                                          return m.GetTexture(u.name);
                                                      });
                glActiveTexture(GLenum(GL_TEXTURE0 + unit));
                textures_->Bind(texture);
                glUniform1i(u.location, unit++);
                break;
            }
            case GL_FLOAT_VEC2:
            case GL_FLOAT_VEC3:
            case GL_FLOAT_VEC4: {
                // White keeps an unset _Color from tinting or hiding the draw; other vectors start
                // at zero.
                const Color fallback = u.name == "_Color" ? Color::white : Color(0, 0, 0, 0);
                const Color c = ParameterOf<Color>(material, defaults, u.name, fallback,
                                                   [&](const Material& m) {
                                                       // A name set both as a colour and as a vector is
                                                       // read as the colour.
                                                       if (m.colors().contains(u.name))
                                                           return m.GetColor(u.name);
                                                       const Vector4 v = m.GetVector(u.name);
                                                       return Color(v.x, v.y, v.z, v.w);
                                                   });
                // Shorter vectors drop the trailing components: a vec2 gets r and g, or x and y.
                if (u.type == GL_FLOAT_VEC2) glUniform2f(u.location, c.r, c.g);
                if (u.type == GL_FLOAT_VEC3) glUniform3f(u.location, c.r, c.g, c.b);
                if (u.type == GL_FLOAT_VEC4) glUniform4f(u.location, c.r, c.g, c.b, c.a);
                break;
            }
            case GL_FLOAT:
                glUniform1f(u.location, ParameterOf<float>(
                                            material, defaults, u.name, 0.0f,
                                            [&](const Material& m) { return m.GetFloat(u.name); }));
                break;
            case GL_INT:
                glUniform1i(u.location,
                            ParameterOf<int>(material, defaults, u.name, 0,
                                             [&](const Material& m) { return m.GetInt(u.name); }));
                break;
            case GL_FLOAT_MAT4: {
                const Matrix4x4 matrix =
                    ParameterOf<Matrix4x4>(material, defaults, u.name, Matrix4x4::identity,
                                           [&](const Material& m) { return m.GetMatrix(u.name); });
                glUniformMatrix4fv(u.location, 1, GL_FALSE, matrix.m.data());
                break;
            }
            default:
                break;
        }
    }
    // Later texture binds don't choose a unit themselves, so they count on unit 0 being active.
    glActiveTexture(GL_TEXTURE0);
}

// The target is bound before the uniforms, yet binding a texture there may allocate a render
// texture; GlTextures::Allocate puts the framebuffer binding back for this reason.
void GlRenderer::Submit(const DrawRequest& request, const GlPrograms::Program& program) {
    BindTarget();
    glUseProgram(program.name);
    BindUniforms(program, request);
    // The request's additive flag wins over sourceOver, and both win over the blend mode of the
    // program.
    if (request.additive) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else if (request.sourceOver || program.blend == ShaderBlend::Alpha) {
        glEnable(GL_BLEND);
        // Alpha has its own source factor of one, so coverage adds up properly: alpha 0.5 over an
        // empty target stores 0.5, where GL_SRC_ALPHA would store 0.25.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else if (program.blend == ShaderBlend::Additive) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        glDisable(GL_BLEND);
    }
    if (request.scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(request.scissor->x, request.scissor->y, request.scissor->width,
                  request.scissor->height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // Masks nest by counting. A mask drawn with ref 0 and Increment raises the stencil to 1 where
    // it covers; content tested with ref 1 then shows only there, and a Decrement with ref 1 takes
    // the mask away. An op other than Keep turns the test on even without stencilTest.
    if (request.stencilTest || request.stencilOp != StencilOp::Keep) {
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xff);
        glStencilFunc(GL_EQUAL, request.stencilRef, 0xff);
        const GLenum op = request.stencilOp == StencilOp::Increment   ? GL_INCR
                          : request.stencilOp == StencilOp::Decrement ? GL_DECR
                                                                      : GL_KEEP;
        // The stencil changes only where both the stencil and depth tests pass.
        glStencilOp(GL_KEEP, GL_KEEP, op);
    } else {
        glDisable(GL_STENCIL_TEST);
    }
    if (request.depthTest) {
        glEnable(GL_DEPTH_TEST);
        // Equal depth passes, so a later draw at the same depth covers an earlier one. In the
        // other branch the depth mask can stay as it is, since GL writes no depth while the test
        // is disabled.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // With colour writes off, a draw can change the stencil or depth and leave no visible pixels.
    const GLboolean write = request.colorWrite ? GL_TRUE : GL_FALSE;
    glColorMask(write, write, write, write);

    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Requests with the same non-zero vertexStream share one upload of vertices and streamIndices.
    // Their indices must be a slice of streamIndices, and the data must not change while the
    // number stays the same.
    const bool streamed = request.vertexStream != 0 && !request.streamIndices.empty();
    const bool upload = !streamed || request.vertexStream != uploadedStream_;
    if (upload) {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(request.vertices.size_bytes()),
                     request.vertices.data(), GL_STREAM_DRAW);
        const auto indices = streamed ? request.streamIndices : request.indices;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size_bytes()), indices.data(),
                     GL_STREAM_DRAW);
    }
    // A draw outside a stream has overwritten the buffers, so 0 makes the next streamed draw
    // upload again.
    uploadedStream_ = streamed ? request.vertexStream : 0;
    // Pointer distance from the start of the stream, counted in indices: a slice that starts 12
    // indices in is drawn from byte 48.
    const size_t offset =
        streamed ? size_t(request.indices.data() - request.streamIndices.data()) : 0;
    glDrawElements(GL_TRIANGLES, GLsizei(request.indices.size()), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(offset * sizeof(std::uint32_t)));
    // Leaves colour writes on, so a mask draw does not affect what follows.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Without a replacement the material keeps its shader, and a replacement without a tag applies to
// every draw that asks here. Blit and DrawFullScreenQuad don't ask, so they keep their own
// shaders.
std::string GlRenderer::ShaderFor(const std::string& materialShader) {
    if (replacementShader_.empty()) return materialShader;
    if (replacementTag_.empty()) return replacementShader_;
    const ShaderSource* own = programs_->library().Resolve(materialShader).source;
    const auto tagged = own->tags.find(replacementTag_);
    // A shader that lacks the tag is not drawn at all during replacement.
    if (tagged == own->tags.end()) return {};
    const ShaderSource* replacement = programs_->library().Resolve(replacementShader_).source;
    const auto wanted = replacement->tags.find(replacementTag_);
    // If the replacement has the tag too, the values must agree: "Opaque" replaces "Opaque" but
    // skips "Transparent". If it lacks the tag, having it on the material's shader is enough.
    if (wanted != replacement->tags.end() && wanted->second != tagged->second) return {};
    return replacementShader_;
}

void GlRenderer::Draw(const DrawRequest& request) {
    // Skipped draws, here and for an empty shader name below, leave no entry in the log.
    if (request.indices.empty()) return;
    const std::string shader = ShaderFor(request.material ? request.material->shaderName()
                                                          : std::string(ShaderLibrary::kDefault));
    if (shader.empty()) return;
    const auto& program = programs_->Get(shader, request.pass);
    Submit(request, program);
    // Building a command copies names and parameters, so that work is saved when nobody is
    // recording.
    if (!log_.recording()) return;
    RenderCommand c = Describe(RenderCommandKind::Draw);
    // Taken from the program and not from the request, since Get may return another pass or the
    // fallback shader.
    c.shader = program.shader;
    c.pass = program.pass;
    // Same precedence as _MainTex in BindUniforms.
    const Texture* main = request.texture    ? request.texture
                          : request.material ? request.material->mainTexture()
                                             : nullptr;
    c.source = main ? main->name() : std::string();
    // A request can state its own count, because in a shared stream the vertices span covers more
    // than this one draw.
    c.vertexCount = int(request.vertexCount ? request.vertexCount : request.vertices.size());
    c.graphicCount = request.graphicCount;
    c.parameters = RenderParameters::Of(request.material);
    log_.Add(std::move(c));
}

// Fills the current viewport and writes no log entry; the callers describe the command in their
// own terms.
void GlRenderer::QuadOverViewport(const Texture* source, const Material* material, int pass) {
    // Corners run from -1 to 1, the whole of clip space, with texture coordinate (0, 0) at the
    // bottom left. The two triangles share the diagonal from corner 0 to corner 2.
    static constexpr RenderVertex quad[4] = {
        {-1, -1, 0, {255, 255, 255, 255}, 0, 0},
        {-1, 1, 0, {255, 255, 255, 255}, 0, 1},
        {1, 1, 0, {255, 255, 255, 255}, 1, 1},
        {1, -1, 0, {255, 255, 255, 255}, 1, 0},
    };
    static constexpr std::uint32_t indices[6] = {0, 1, 2, 2, 3, 0};
    DrawRequest r;
    r.material = material;
    r.texture = source;
    r.pass = pass;
    r.vertices = quad;
    r.indices = indices;
    // Leaves blending to the program, so a shader that doesn't blend overwrites the target.
    r.sourceOver = false;
    const std::string shader =
        material ? material->shaderName() : std::string(ShaderLibrary::kBlitCopy);
    Submit(r, programs_->Get(shader, pass));
}

bool GlRenderer::CopyFramebuffer(const Texture* source, RenderTexture* destination) {
    // A texel-for-texel copy between targets of one size and format is what the
    // blit copy's exact pass draws, so the driver's framebuffer blit gives the
    // same pixels for less. A user shader named like the blit copy keeps the quad.
    const auto* from = dynamic_cast<const RenderTexture*>(source);
    // The screen has no RenderTexture, so a null destination takes the quad, as do ordinary
    // textures and a copy onto itself.
    if (!from || !destination || from == destination) return false;
    if (from->width() != destination->width() || from->height() != destination->height() ||
        from->format() != destination->format()) {
        return false;
    }
    if (programs_->library().Resolve(ShaderLibrary::kBlitCopy).source !=
        ShaderLibrary::Builtin(ShaderLibrary::kBlitCopy)) {
        return false;
    }
    // Both names are fetched before either is bound, because Framebuffer may allocate storage and
    // change attachments on the way.
    const GLuint read = textures_->Framebuffer(const_cast<RenderTexture&>(*from));
    const GLuint draw = textures_->Framebuffer(*destination);
    // A scissor rectangle left by an earlier draw would crop the copy.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, draw);
    glBlitFramebuffer(0, 0, from->width(), from->height(), 0, 0, destination->width(),
                      destination->height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binds reading and drawing to the destination again, which is what BindTarget set up in Blit.
    glBindFramebuffer(GL_FRAMEBUFFER, draw);
    return true;
}

// The destination stays the active target afterwards, with the viewport covering all of it.
void GlRenderer::Blit(const Texture* source, RenderTexture* destination, const Material* material,
                      int pass) {
    // Compared before target_ is overwritten, so a blit into the target already active logs no
    // switch.
    const bool switches = target_ != destination;
    target_ = destination;
    depth_ = nullptr;  // a blit reads no depth
    BindTarget();
    if (switches) log_.Add(Describe(RenderCommandKind::SetTarget));
    const int w = destination ? destination->width() : context_->width();
    const int h = destination ? destination->height() : context_->height();
    glViewport(0, 0, w, h);
    // The blit copy of a same-size source reads texel for texel (its second pass).
    if (!material && source && source->width() == w && source->height() == h) pass = 1;
    // Only the plain copy can take the shortcut; a material's shader may change the pixels, so it
    // needs the quad.
    const bool copied = !material && CopyFramebuffer(source, destination);
    if (!copied) QuadOverViewport(source, material, pass);
    if (!log_.recording()) return;
    RenderCommand c = Describe(RenderCommandKind::Blit);
    c.source = source ? source->name() : std::string();
    const std::string shader =
        material ? material->shaderName() : std::string(ShaderLibrary::kBlitCopy);
    // The log names the blit copy's program whichever route made the pixels, so the entry does not
    // depend on the shortcut.
    const auto& program = programs_->Get(shader, pass);
    c.shader = program.shader;
    c.pass = program.pass;
    c.parameters = RenderParameters::Of(material);
    log_.Add(std::move(c));
}

// Draws into the active target and the viewport as set, so a smaller viewport limits the quad to
// that rectangle.
void GlRenderer::DrawFullScreenQuad(const Material& material, int pass) {
    QuadOverViewport(nullptr, &material, pass);
    if (!log_.recording()) return;
    RenderCommand c = Describe(RenderCommandKind::Draw);
    const auto& program = programs_->Get(material.shaderName(), pass);
    c.shader = program.shader;
    c.pass = program.pass;
    c.vertexCount = 4;
    c.parameters = RenderParameters::Of(&material);
    log_.Add(std::move(c));
}

bool GlRenderer::ReadPixels(int x, int y, Texture2D& destination) {
    const RenderTexture* t = activeTarget();
    const int tw = t ? t->width() : context_->width();
    const int th = t ? t->height() : context_->height();
    const int w = destination.width();
    const int h = destination.height();
    // The size read is the destination's, and the rectangle must lie wholly inside the target: 64
    // pixels from x = 200 on a target 256 wide would end at 264, so it fails.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > tw || y + h > th) return false;
    BindTarget();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    std::vector<Color32> pixels(size_t(w) * size_t(h));
    // GL reads float colour buffers back as floats, not bytes. A half-float target that had to be
    // stored as RGBA8 takes the byte path instead.
    if (t && t->format() == RenderTextureFormat::RGBAHalf && textures_->halfFloatTargets()) {
        std::vector<float> values(pixels.size() * 4);
        glReadPixels(x, y, w, h, GL_RGBA, GL_FLOAT, values.data());
        for (size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = Color32(
                Color(values[i * 4], values[i * 4 + 1], values[i * 4 + 2], values[i * 4 + 3]));
        }
    } else {
        glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    return destination.SetPixels(std::move(pixels));
}

// GL objects of textures destroyed during the frame are freed here, after its draws have been
// issued and presented.
void GlRenderer::EndFrame() {
    glFlush();
    context_->Present();
    textures_->FreeDestroyed();
}

}  // namespace engine
