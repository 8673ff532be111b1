/*
 * Computes digests through OpenSSL's EVP interface. Both entry points take the same path: Begin
 * sets up a context, the input is fed to it, and Finish closes the digest and spells it as text. A
 * file is fed in chunks, so memory use does not grow with its size.
 */
#include "engine/platform/Md5.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>

namespace engine {

namespace {

struct ContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_MD_CTX, ContextDeleter>;

Context Begin() {
    Context context(EVP_MD_CTX_new());
    if (context) EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr);
    return context;
}

std::string Finish(EVP_MD_CTX* context) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context, digest, &length);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first, so byte 0x3a is written "3a".
        text.push_back(kHex[digest[i] >> 4]);
        text.push_back(kHex[digest[i] & 15]);
    }
    return text;
}

}  // namespace

std::string Md5::OfBytes(std::string_view bytes) {
    Context context = Begin();
    EVP_DigestUpdate(context.get(), bytes.data(), bytes.size());
    return Finish(context.get());
}

std::optional<std::string> Md5::OfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Context context = Begin();
    std::array<char, 64 * 1024> buffer;
    while (in) {
        in.read(buffer.data(), std::streamsize(buffer.size()));
        // The last read usually falls short and ends the loop, so only gcount bytes count: 70000
        // bytes are hashed as 65536 and then 4464.
        EVP_DigestUpdate(context.get(), buffer.data(), std::size_t(in.gcount()));
    }
    // Reaching the end sets only the eof and fail bits, so it is not mistaken for a read error.
    if (in.bad()) return std::nullopt;
    return Finish(context.get());
}

}  // namespace engine
