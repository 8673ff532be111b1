#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace engine {

// Keys the client and its tests use. Printable keys carry their ASCII code
// (letters in lower case), the others count from 256.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,  // the phone's back key
    Space = 32,
    Alpha0 = 48,
    Alpha1 = 49,
    Alpha2 = 50,
    Alpha3 = 51,
    Alpha4 = 52,
    Alpha5 = 53,
    Alpha6 = 54,
    Alpha7 = 55,
    Alpha8 = 56,
    Alpha9 = 57,
    A = 97,
    B = 98,
    C = 99,
    D = 100,
    E = 101,
    F = 102,
    G = 103,
    H = 104,
    I = 105,
    J = 106,
    K = 107,
    L = 108,
    M = 109,
    N = 110,
    O = 111,
    P = 112,
    Q = 113,
    R = 114,
    S = 115,
    T = 116,
    U = 117,
    V = 118,
    W = 119,
    X = 120,
    Y = 121,
    Z = 122,
    Delete = 127,
    UpArrow = 256,
    DownArrow = 257,
    RightArrow = 258,
    LeftArrow = 259,
    Insert = 260,
    Home = 261,
    End = 262,
    PageUp = 263,
    PageDown = 264,
    LeftShift = 270,
    RightShift = 271,
    LeftControl = 272,
    RightControl = 273,
    LeftAlt = 274,
    RightAlt = 275,
    Menu = 276,
    F1 = 291,
    F2 = 292,
    F3 = 293,
    F4 = 294,
    F5 = 295,
    F6 = 296,
    F7 = 297,
    F8 = 298,
    F9 = 299,
    F10 = 300,
    F11 = 301,
    F12 = 302,
};

// Every key with its name, in code order.
std::span<const std::pair<KeyCode, std::string_view>> KeyCodeNames();

// "Escape", "A", "Alpha0", "F12"...; "None" for codes without a name.
std::string_view KeyCodeName(KeyCode key);
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
