/*
 * Gives each render texture format a short name for display; a value outside the enum gives "?".
 */
#include "engine/render/RenderTexture.h"

namespace engine {

const char* RenderTextureFormatName(RenderTextureFormat format) {
    switch (format) {
        case RenderTextureFormat::RGBA8:
            return "RGBA8";
        case RenderTextureFormat::RGB565:
            return "RGB565";
        case RenderTextureFormat::RGBAHalf:
            return "RGBA16F";
    }
    return "?";
}

}  // namespace engine
