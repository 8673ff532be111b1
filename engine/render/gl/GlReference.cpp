/*
 * Draws indexed triangle ranges and copies framebuffers with direct GL calls, using a program,
 * vertex array, buffers and white texture of its own. The constructor builds these once;
 * DrawRanges then binds them, replaces the buffers' contents and draws into whatever framebuffer
 * is bound. BlitFramebuffer owns nothing and goes through the renderer to learn the names of the
 * two framebuffers it copies between.
 */
#include "engine/render/gl/GlReference.h"

#include <GLES3/gl3.h>

#include <cstddef>

#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

// The caller owns the returned shader object. The null length array tells GL that the text ends at
// its terminating zero.
GLuint Compile(GLenum stage, const char* text) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    return s;
}

}  // namespace

GlReference::GlReference() {
    {
        const GLuint v = Compile(GL_VERTEX_SHADER, R"(#version 300 es
uniform mat4 vp;
layout(location = 0) in vec3 p;
layout(location = 1) in vec4 c;
layout(location = 2) in vec2 uv;
out vec4 vc; out vec2 vuv;
void main() { gl_Position = vp * vec4(p, 1.0); vc = c; vuv = uv; })");
        const GLuint f = Compile(GL_FRAGMENT_SHADER, R"(#version 300 es
precision highp float;
uniform sampler2D t;
in vec4 vc; in vec2 vuv; out vec4 o;
void main() { o = texture(t, vuv) * vc; })");
        program_ = glCreateProgram();
        glAttachShader(program_, v);
        glAttachShader(program_, f);
        glLinkProgram(program_);
        // An attached shader is only flagged here; GL frees it together with the program, so the
        // destructor has no shader names to delete.
        glDeleteShader(v);
        glDeleteShader(f);
        viewProjection_ = glGetUniformLocation(program_, "vp");
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        // The vertex array records the attribute layout and the index buffer binding that follow,
        // so it has to be bound first. DrawRanges gets both back by binding it again.
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        const auto stride = GLsizei(sizeof(RenderVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(RenderVertex, color)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(RenderVertex, u)));
        const unsigned char white[4] = {255, 255, 255, 255};
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        // The default minifying filter expects mipmaps; with this single level the texture would
        // be incomplete and sample as black instead of white.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    }
}

GlReference::~GlReference() {
    glDeleteProgram(program_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &texture_);
}

void GlReference::DrawRanges(std::span<const RenderVertex> vertices,
                             std::span<const std::uint32_t> indices,
                             std::span<const std::pair<std::uint32_t, std::uint32_t>> ranges,
                             const Matrix4x4& viewProjection) {
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m.data());
    glBindTexture(GL_TEXTURE_2D, texture_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    // The array buffer binding is not part of the vertex array's state, so it is set by hand; the
    // index buffer came back with vao_.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size_bytes()), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size_bytes()), indices.data(),
                 GL_STREAM_DRAW);
    for (const auto& [first, count] : ranges) {
        // GL takes a byte offset into the bound index buffer: a range (6, 3) starts at byte 6 * 4
        // = 24 and draws one triangle.
        glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(std::size_t(first) * sizeof(std::uint32_t)));
    }
}

void GlReference::BlitFramebuffer(Renderer& renderer, RenderTexture& source,
                                  RenderTexture& destination) {
    // SetTarget creates the target's framebuffer if need be and binds it, so the binding read back
    // is its name. The destination goes second and so stays the renderer's active target.
    renderer.SetTarget(&source);
    GLint read = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &read);
    renderer.SetTarget(&destination);
    GLint draw = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &draw);
    // The scissor test also clips framebuffer blits.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(draw));
    glBlitFramebuffer(0, 0, source.width(), source.height(), 0, 0, destination.width(),
                      destination.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(draw));
}

void GlReference::Finish() {
    glFinish();
}

}  // namespace engine
