/*
 * Drains SDL's event queue once per call and translates what it finds into the engine's input
 * queue, screen size and quit request. Mouse and finger positions are converted to screen pixels
 * with y pointing up before they are queued. The frame loop calls it ahead of each frame, so the
 * frame can work with input that arrived since the previous one.
 */
#include "app/WindowEvents.h"

#include <SDL.h>

#include <cmath>
#include <optional>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/gl/SdlWindowContext.h"

namespace app {

namespace {

using engine::KeyCode;

// Returns nothing for keys without a counterpart here, and the caller then drops the event.
std::optional<KeyCode> KeyOf(SDL_Keycode key) {
    // Letters, digits and the ASCII controls share their codes.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9) ||
        key == SDLK_BACKSPACE || key == SDLK_TAB || key == SDLK_RETURN || key == SDLK_ESCAPE ||
        key == SDLK_SPACE || key == SDLK_DELETE) {
        return KeyCode(int(key));
    }
    // Relies on F1 to F12 being consecutive in both enumerations: F5 is 4 past SDLK_F1 and so 4
    // past KeyCode::F1.
    if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        // The keypad's Enter is reported as Return, so listeners can't tell the two apart.
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_MENU:
            return KeyCode::Menu;
        default:
            return std::nullopt;
    }
}

// Window coordinates (y down) to screen pixels (y up).
engine::Vector2 ToScreen(SDL_Window* window, float x, float y) {
    // The divisors below are held at 1 or more, so a window of zero size can't cause a division by
    // zero.
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    const float sw = float(engine::Screen::width());
    const float sh = float(engine::Screen::height());
    // Example: a 1200x540 window showing a 2400x1080 screen maps (300, 135) to x = 300 * 2400 /
    // 1200 = 600 and y = 1080 - 135 * 1080 / 540 = 810.
    return {x * sw / float(std::max(w, 1)), sh - y * sh / float(std::max(h, 1))};
}

// Left is 0, right is 1, and the middle button and any extra side buttons all become 2.
int MouseButton(Uint8 button) {
    return button == SDL_BUTTON_LEFT ? 0 : button == SDL_BUTTON_RIGHT ? 1 : 2;
}

}  // namespace

int ScreenPixels(int windowPixels, float scale) {
    // Example: 100 window pixels at scale 0.75 are 133.3, rounded to 133. A side of 0 gives 1, so
    // the screen size stays usable as a divisor.
    return std::max(1, int(std::lround(float(windowPixels) / scale)));
}

void PumpWindowEvents(engine::SdlWindowContext& context) {
    using engine::Input;
    SDL_Window* window = SDL_GetWindowFromID(context.windowId());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine::Application::Quit(0);
                break;
            case SDL_WINDOWEVENT:
                // SDL may send SDL_QUIT as well when its last window closes; both paths ask for
                // the same exit code, 0.
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) engine::Application::Quit(0);
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // A larger window means more screen pixels at an unchanged scale, not a
                    // magnified picture; the fullscreen flag is passed through as it was.
                    const float scale = context.scale();
                    engine::Screen::SetResolution(ScreenPixels(e.window.data1, scale),
                                                  ScreenPixels(e.window.data2, scale),
                                                  engine::Screen::fullScreen());
                }
                break;
            case SDL_MOUSEMOTION: {
                // SDL can repeat a touch as a made-up mouse event. The finger cases below already
                // queue it, so taking both would count one touch twice.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger, seen as one
                const auto p = ToScreen(window, float(e.motion.x), float(e.motion.y));
                Input::QueueMouseMove(p);
                // Finger 0 exists only while the left button is held; plain hovering moves just
                // the mouse position.
                if (e.motion.state & SDL_BUTTON_LMASK) Input::QueueTouchMove(0, p);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                const auto p = ToScreen(window, float(e.button.x), float(e.button.y));
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // The position goes in ahead of the button, so the press or release belongs to the
                // place where it happened.
                Input::QueueMouseMove(p);
                down ? Input::QueueMouseDown(MouseButton(e.button.button))
                     : Input::QueueMouseUp(MouseButton(e.button.button));
                // Other buttons stay mouse-only and produce no touch.
                if (e.button.button == SDL_BUTTON_LEFT) {
                    down ? Input::QueueTouchBegin(0, p) : Input::QueueTouchEnd(0, p);
                }
                break;
            }
            case SDL_MOUSEWHEEL:
                Input::QueueMouseScroll({float(e.wheel.x), float(e.wheel.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Fingers after the mouse's finger 0.
                const int id = 1 + int(e.tfinger.fingerId & 0xffff);
                // SDL gives finger positions as fractions of the window with y down, so no window
                // size is needed: (0.25, 0.25) on 2400x1080 becomes (600, 810).
                const engine::Vector2 p{e.tfinger.x * float(engine::Screen::width()),
                                        (1 - e.tfinger.y) * float(engine::Screen::height())};
                if (e.type == SDL_FINGERDOWN) Input::QueueTouchBegin(id, p);
                if (e.type == SDL_FINGERMOTION) Input::QueueTouchMove(id, p);
                if (e.type == SDL_FINGERUP) Input::QueueTouchEnd(id, p);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat of a held key would look like further presses. Repeated characters
                // still arrive as text input.
                if (e.key.repeat) break;
                if (const auto key = KeyOf(e.key.keysym.sym)) {
                    e.type == SDL_KEYDOWN ? Input::QueueKeyDown(*key) : Input::QueueKeyUp(*key);
                }
                break;
            }
            case SDL_TEXTINPUT:
                // Typed text is already resolved for layout and Shift, which key codes are not, so
                // it travels separately.
                Input::QueueText(e.text.text);
                break;
            default:
                break;
        }
    }
}

}  // namespace app
