// The engine's math values as Lua value userdata: fields, the usual
// operators, constants as class-wide properties (fresh copies, so a script
// cannot change Vector3.zero for everyone) and the static helpers.

#include "engine/math/describe/MathModule.h"

#include <cstdio>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/reflect/Class.h"

namespace engine {

namespace {

using reflect::Class;

// Joins a type name and its components into text such as "Vector2(1, 0.5)", which the __tostring
// handlers below return. The %g format keeps six significant digits and drops trailing zeros, so
// two values that differ only beyond the sixth digit print alike even where __eq tells them apart.
std::string Text(const char* name, std::initializer_list<float> parts) {
    std::string out = name;
    out += '(';
    bool first = true;
    for (float part : parts) {
        // Six significant digits with sign, point and exponent, as in "-1.17549e-38", take 12
        // characters plus the terminator, so 32 leaves ample room for a float.
        char number[32];
        std::snprintf(number, sizeof number, "%g", static_cast<double>(part));
        // The separator goes in front of each part but the first, so the list has no trailing
        // comma; an empty list would give just the name and "()".
        out += first ? "" : ", ";
        out += number;
        first = false;
    }
    return out + ')';
}

// Members every vector type shares.
template <class V>
Class<V>& VectorCommon(Class<V>& bind) {
    // A type passed as V must supply each member and operator named here, or the instantiation
    // does not compile. Normalize is bound twice: the method changes the vector it is called on,
    // while the static takes a const vector and returns the result. __mul is also bound twice,
    // once per operand order, so that both v * 2 and 2 * v have a handler.
    return bind.Property("magnitude", &V::magnitude)
        .Property("sqrMagnitude", &V::sqrMagnitude)
        .Property("normalized", &V::normalized)
        .Method("Normalize", [](V& v) { v.Normalize(); })
        .Static("Dot", [](const V& a, const V& b) { return V::Dot(a, b); })
        .Static("Distance", [](const V& a, const V& b) { return V::Distance(a, b); })
        .Static("Lerp", [](const V& a, const V& b, float t) { return V::Lerp(a, b, t); })
        .Static("LerpUnclamped",
                [](const V& a, const V& b, float t) { return V::LerpUnclamped(a, b, t); })
        .Static("MoveTowards",
                [](const V& a, const V& b, float d) { return V::MoveTowards(a, b, d); })
        .Static("Scale", [](const V& a, const V& b) { return V::Scale(a, b); })
        .Static("Min", [](const V& a, const V& b) { return V::Min(a, b); })
        .Static("Max", [](const V& a, const V& b) { return V::Max(a, b); })
        .Static("Project", [](const V& a, const V& b) { return V::Project(a, b); })
        .Static("Magnitude", [](const V& v) { return V::Magnitude(v); })
        .Static("Normalize", [](const V& v) { return V::Normalize(v); })
        .StaticProperty("zero", [] { return V::zero; })
        .StaticProperty("one", [] { return V::one; })
        .Meta("__add", [](const V& a, const V& b) { return a + b; })
        .Meta("__sub", [](const V& a, const V& b) { return a - b; })
        .Meta("__mul", [](const V& v, float s) { return v * s; })
        .Meta("__mul", [](float s, const V& v) { return s * v; })
        .Meta("__div", [](const V& v, float s) { return v / s; })
        .Meta("__unm", [](const V& v) { return -v; })
        .Meta("__eq", [](const V& a, const V& b) { return a == b; });
}

// Binds what is particular to Vector2, then hands the same binding to VectorCommon for the rest.
// Of the three vector types this is the one with a vector-times-vector __mul; it stands beside the
// two scalar forms that VectorCommon adds.
void DescribeVector2() {
    // The binding has a name because VectorCommon takes a non-const reference, which a temporary
    // could not bind to.
    Class<Vector2> bind("Vector2");
    bind.Constructor<>()
        .Constructor<float, float>()
        .Field("x", &Vector2::x)
        .Field("y", &Vector2::y)
        .Static("Angle", &Vector2::Angle)
        .Static("SignedAngle", &Vector2::SignedAngle)
        .Static("Reflect",
                [](const Vector2& d, const Vector2& n) { return Vector2::Reflect(d, n); })
        .Static("Perpendicular", [](const Vector2& v) { return Vector2::Perpendicular(v); })
        .Static("ClampMagnitude", &Vector2::ClampMagnitude)
        .StaticProperty("up", [] { return Vector2::up; })
        .StaticProperty("down", [] { return Vector2::down; })
        .StaticProperty("left", [] { return Vector2::left; })
        .StaticProperty("right", [] { return Vector2::right; })
        .Meta("__mul", [](const Vector2& a, const Vector2& b) { return a * b; })
        .Meta("__tostring", [](const Vector2& v) {
            return Text("Vector2", {v.x, v.y});
        });
    // Without this call scripts would have no arithmetic, equality, magnitude, zero or one for the
    // type.
    VectorCommon(bind);
}

// Follows the same two steps as Vector2. Cross, Slerp, ProjectOnPlane and the forward and back
// constants are bound for this vector type alone.
void DescribeVector3() {
    Class<Vector3> bind("Vector3");
    // Scripts may give no, two or three numbers; with two, the value of z is left to Vector3's own
    // two-argument constructor.
    bind.Constructor<>()
        .Constructor<float, float>()
        .Constructor<float, float, float>()
        .Field("x", &Vector3::x)
        .Field("y", &Vector3::y)
        .Field("z", &Vector3::z)
        .Static("Cross", [](const Vector3& a, const Vector3& b) { return Vector3::Cross(a, b); })
        .Static("Angle", &Vector3::Angle)
        .Static("SignedAngle", &Vector3::SignedAngle)
        .Static("Slerp", &Vector3::Slerp)
        .Static("Reflect",
                [](const Vector3& d, const Vector3& n) { return Vector3::Reflect(d, n); })
        .Static("ProjectOnPlane", &Vector3::ProjectOnPlane)
        .Static("ClampMagnitude", &Vector3::ClampMagnitude)
        .StaticProperty("up", [] { return Vector3::up; })
        .StaticProperty("down", [] { return Vector3::down; })
        .StaticProperty("left", [] { return Vector3::left; })
        .StaticProperty("right", [] { return Vector3::right; })
        .StaticProperty("forward", [] { return Vector3::forward; })
        .StaticProperty("back", [] { return Vector3::back; })
        .Meta("__tostring", [](const Vector3& v) {
            return Text("Vector3", {v.x, v.y, v.z});
        });
    VectorCommon(bind);
}

// Has neither direction constants nor angle helpers: apart from construction, the four fields and
// the text form, everything a script can do with a Vector4 comes from VectorCommon.
void DescribeVector4() {
    Class<Vector4> bind("Vector4");
    bind.Constructor<>()
        .Constructor<float, float, float, float>()
        .Field("x", &Vector4::x)
        .Field("y", &Vector4::y)
        .Field("z", &Vector4::z)
        .Field("w", &Vector4::w)
        .Meta("__tostring", [](const Vector4& v) {
            return Text("Vector4", {v.x, v.y, v.z, v.w});
        });
    VectorCommon(bind);
}

// Does not go through VectorCommon, since a rotation has no use for members such as Scale, Min or
// __add. Multiplication has two forms: rotation times rotation, where the right operand is applied
// first, and rotation times vector. For example, Euler(0, 90, 0) is about (0, 0.7071, 0, 0.7071)
// and turns (0, 0, 1) into about (1, 0, 0).
void DescribeQuaternion() {
    using Q = Quaternion;
    // The four-number constructor stores its components as given, and the vector product assumes
    // unit length, so components typed by hand need Normalize first. LookRotation is bound once
    // per argument count because a function pointer does not carry the default for up. __eq
    // compares components exactly: q and -q are the same rotation yet unequal, and Angle is the
    // way to compare rotations.
    Class<Q>("Quaternion")
        .Constructor<>()
        .Constructor<float, float, float, float>()
        .Field("x", &Q::x)
        .Field("y", &Q::y)
        .Field("z", &Q::z)
        .Field("w", &Q::w)
        .Property("eulerAngles", &Q::eulerAngles)
        .Property("normalized", &Q::normalized)
        .Method("Normalize", [](Q& q) { q.Normalize(); })
        .StaticProperty("identity", [] { return Q::identity; })
        .Static("Euler", [](float x, float y, float z) { return Q::Euler(x, y, z); })
        .Static("Euler", [](const Vector3& angles) { return Q::Euler(angles); })
        .Static("AngleAxis", &Q::AngleAxis)
        .Static("LookRotation", [](const Vector3& forward) { return Q::LookRotation(forward); })
        .Static("LookRotation", [](const Vector3& forward,
                                   const Vector3& up) { return Q::LookRotation(forward, up); })
        .Static("FromToRotation", &Q::FromToRotation)
        .Static("Inverse", &Q::Inverse)
        .Static("Dot", [](const Q& a, const Q& b) { return Q::Dot(a, b); })
        .Static("Angle", &Q::Angle)
        .Static("Lerp", &Q::Lerp)
        .Static("Slerp", &Q::Slerp)
        .Static("RotateTowards", &Q::RotateTowards)
        .Meta("__mul", [](const Q& a, const Q& b) { return a * b; })
        .Meta("__mul", [](const Q& q, const Vector3& v) { return q * v; })
        .Meta("__eq", [](const Q& a, const Q& b) { return a == b; })
        .Meta("__tostring", [](const Q& q) {
            // The scalar part w comes last, so the identity prints as "Quaternion(0, 0, 0, 1)".
            return Text("Quaternion", {q.x, q.y, q.z, q.w});
        });
}

// Binds its operators itself, because VectorCommon would also demand members such as Dot and
// MoveTowards. The three __mul forms cover colour by colour and a number on either side; there is
// no unary minus. Both spellings, gray and grey, are offered.
void DescribeColor() {
    Class<Color>("Color")
        .Constructor<>()
        .Constructor<float, float, float>()
        .Constructor<float, float, float, float>()
        .Field("r", &Color::r)
        .Field("g", &Color::g)
        .Field("b", &Color::b)
        .Field("a", &Color::a)
        .Property("grayscale", &Color::grayscale)
        .Static("Lerp", &Color::Lerp)
        .StaticProperty("white", [] { return Color::white; })
        .StaticProperty("black", [] { return Color::black; })
        .StaticProperty("clear", [] { return Color::clear; })
        .StaticProperty("red", [] { return Color::red; })
        .StaticProperty("green", [] { return Color::green; })
        .StaticProperty("blue", [] { return Color::blue; })
        .StaticProperty("yellow", [] { return Color::yellow; })
        .StaticProperty("cyan", [] { return Color::cyan; })
        .StaticProperty("magenta", [] { return Color::magenta; })
        .StaticProperty("gray", [] { return Color::gray; })
        .StaticProperty("grey", [] { return Color::grey; })
        .Meta("__add", [](const Color& a, const Color& b) { return a + b; })
        .Meta("__sub", [](const Color& a, const Color& b) { return a - b; })
        .Meta("__mul", [](const Color& a, const Color& b) { return a * b; })
        .Meta("__mul", [](const Color& c, float s) { return c * s; })
        .Meta("__mul", [](float s, const Color& c) { return s * c; })
        .Meta("__div", [](const Color& c, float s) { return c / s; })
        .Meta("__eq", [](const Color& a, const Color& b) { return a == b; })
        .Meta("__tostring", [](const Color& c) {
            return Text("Color", {c.r, c.g, c.b, c.a});
        });
}

// Read-only for scripts: a rectangle they get is a copy of the engine's.
void DescribeRect() {
    // No constructor and no field is registered, and each property has just a getter, so scripts
    // receive rectangles from the engine and cannot build or edit them. The edges are computed on
    // each read: position (2, 3) with size (4, 5) gives xMax 6, yMax 8 and center (4, 5.5).
    Class<Rect>("Rect")
        .Property("x", [](const Rect& r) { return r.x; })
        .Property("y", [](const Rect& r) { return r.y; })
        .Property("width", [](const Rect& r) { return r.width; })
        .Property("height", [](const Rect& r) { return r.height; })
        .Property("xMin", &Rect::xMin)
        .Property("xMax", &Rect::xMax)
        .Property("yMin", &Rect::yMin)
        .Property("yMax", &Rect::yMax)
        .Property("position", &Rect::position)
        .Property("size", &Rect::size)
        .Property("center", &Rect::center)
        .Property("min", &Rect::min)
        .Property("max", &Rect::max)
        .Method("Contains", &Rect::Contains)
        .Meta("__eq", [](const Rect& a, const Rect& b) { return a == b; })
        .Meta("__tostring", [](const Rect& r) {
            // Prints the size, not the max corner: a rectangle from (2, 3) to (6, 8) reads
            // "Rect(2, 3, 4, 5)".
            return Text("Rect", {r.x, r.y, r.width, r.height});
        });
}

}  // namespace

// Packs the functions above into a module value. Calling this registers nothing by itself; the
// classes are described when the holder of the module runs its describe callback.
reflect::Module MathModule() {
    return {.name = "math", .describe = [] {
                // Each type comes after those its signatures mention: Quaternion takes Vector3,
                // and Rect returns Vector2. A new math type needs its own call here to reach
                // scripts.
                DescribeVector2();
                DescribeVector3();
                DescribeVector4();
                DescribeQuaternion();
                DescribeColor();
                DescribeRect();
            }};
}

}  // namespace engine
