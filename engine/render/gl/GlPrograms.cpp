/*
 * Compiles and links GL programs on demand, caches them by shader name and pass, and replaces a
 * failing shader with the default one. Get asks the library for the source, looks in the cache,
 * and calls Compile only on a miss. If that fails, Get marks the name broken and starts again with
 * the default. The GL calls, those in the destructor included, need a current context.
 */
#include "engine/render/gl/GlPrograms.h"

#include <GLES3/gl3.h>

#include "engine/platform/Console.h"

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null and is 0 without a log. At least one byte is
    // allocated, and the loop below trims trailing nulls and newlines.
    std::string log(size_t(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

// Returns 0 on failure, with the stage name and the driver's log in error; otherwise the caller
// owns the shader object.
GLuint CompileStage(GLenum stage, const std::string& text, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + ": " +
                InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlPrograms::~GlPrograms() {
    for (auto& [key, p] : programs_) {
        if (p.name) glDeleteProgram(p.name);
    }
}

const GlPrograms::Program* GlPrograms::Compile(const std::string& shaderName,
                                               const ShaderSource& source, int pass) {
    // The index is not checked here; Get brings it into range first.
    const ShaderPassSource& stages = source.passes[size_t(pass)];
    std::string error;
    GLuint vertex = CompileStage(GL_VERTEX_SHADER, stages.vertex, error);
    // Skipped after a vertex failure, so error keeps the vertex stage's message.
    GLuint fragment = vertex ? CompileStage(GL_FRAGMENT_SHADER, stages.fragment, error) : 0;
    GLuint program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // Bindings take effect only at the next link, so they must precede it. They give shaders
        // without layout qualifiers the same slots that the built-in vertex stage declares.
        glBindAttribLocation(program, 0, "a_position");
        glBindAttribLocation(program, 1, "a_color");
        glBindAttribLocation(program, 2, "a_uv");
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            error = "link: " + InfoLog(program, true);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A linked program keeps its attached stages alive, so deleting them here only drops this
    // function's hold on them.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    if (!program) {
        Console::Error("Shader \"" + shaderName + "\" pass " + std::to_string(pass) + " (\"" +
                       stages.name + "\") failed to compile; drawing with " +
                       std::string(ShaderLibrary::kDefault) + ". " + error);
        return nullptr;
    }
    Program p;
    p.name = program;
    p.shader = shaderName;
    p.pass = pass;
    p.blend = source.blend;
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    // Only uniforms that the linked program really uses are listed; one the compiler removed has
    // no entry.
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, GLuint(i), sizeof name, nullptr, &size, &type, name);
        p.uniforms.push_back({name, glGetUniformLocation(program, name), type});
    }
    return &(programs_[{shaderName, pass}] = std::move(p));
}

const GlPrograms::Program& GlPrograms::Get(const std::string& shaderName, int pass) {
    auto resolved = library_.Resolve(shaderName);
    // Checked against the resolved source, which may have fewer passes than the shader asked for:
    // pass 1 of an unknown name becomes pass 0 if the default has a single pass.
    if (pass < 0 || size_t(pass) >= resolved.source->passes.size()) pass = 0;
    if (auto it = programs_.find({resolved.name, pass}); it != programs_.end()) return it->second;
    if (const Program* p = Compile(resolved.name, *resolved.source, pass)) return *p;
    // Stopping at the default's own failure is what ends the recursion below.
    if (resolved.name == ShaderLibrary::kDefault) {
        static const Program none;  // only a driver without GLSL ES 3.00 gets here
        return none;
    }
    // The mark covers the whole name: if pass 1 fails, pass 0 also resolves to the default from
    // then on, even if its program is cached.
    library_.MarkBroken(resolved.name);
    // Later lookups of the broken name resolve straight to the default.
    return Get(std::string(ShaderLibrary::kDefault), 0);
}

}  // namespace engine
