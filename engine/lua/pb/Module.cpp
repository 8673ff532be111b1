#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <lua.hpp>

#include "engine/lua/pb/Database.h"
#include "engine/lua/pb/Decoder.h"
#include "engine/lua/pb/DescriptorLoader.h"
#include "engine/lua/pb/Encoder.h"
#include "engine/lua/pb/Pb.h"

namespace engine::pb {

namespace {

// Its address keys the database in the registry, so every require of the
// module in one state shares one set of types.
const char kRegistryKey = 0;

const MessageType& checkMessageType(lua_State* L, int arg, const char* function) {
    const char* name = luaL_checkstring(L, arg);
    const MessageType* type = databaseOf(L).findMessage(name);
    if (!type) luaL_error(L, "%s: unknown message type '%s'", function, name);
    return *type;
}

int load(lua_State* L) {
    size_t size = 0;
    const char* bytes = luaL_checklstring(L, 1, &size);
    auto error = loadDescriptorSet({bytes, size}, databaseOf(L).schema);
    if (!error) {
        rebuildFieldNames(L);
        lua_pushboolean(L, 1);
        return 1;
    }
    lua_pushboolean(L, 0);
    lua_pushlstring(L, error->data(), error->size());
    return 2;
}

// The output buffer of one pb.encode call; a nested call takes the next one.
class EncodeBuffer {
  public:
    explicit EncodeBuffer(Database& db) : db_(db) {
        const auto depth = static_cast<size_t>(db_.encodeDepth);
        if (depth == db_.writers.size()) db_.writers.push_back(std::make_unique<Writer>());
        ++db_.encodeDepth;
        out_ = db_.writers[depth].get();
        out_->clear();
    }
    ~EncodeBuffer() { --db_.encodeDepth; }
    EncodeBuffer(const EncodeBuffer&) = delete;
    EncodeBuffer& operator=(const EncodeBuffer&) = delete;
    Writer& out() { return *out_; }

  private:
    Database& db_;
    Writer* out_;
};

int encode(lua_State* L) {
    luaL_checktype(L, 2, LUA_TTABLE);
    const MessageType& type = checkMessageType(L, 1, "pb.encode");
    lua_settop(L, 2);
    pushFieldNames(L);
    bool failed = false;
    {
        // Scoped so that both are released before lua_error leaves the function.
        Database& db = databaseOf(L);
        TypesInUse hold(db);
        EncodeBuffer buffer(db);
        Writer& out = buffer.out();
        try {
            encodeMessage(L, type, 2, 3, db.gatherers, out);
        } catch (const EncodeError& e) {
            std::string text = "pb.encode(" + type.fullName + "): ";
            if (!e.path().empty()) text += "field '" + e.path() + "': ";
            text += e.what();
            lua_pushlstring(L, text.data(), text.size());
            failed = true;
        }
        if (!failed) lua_pushlstring(L, out.view().data(), out.size());
    }
    if (failed) return lua_error(L);
    return 1;
}

// pb.decode once the bytes are taken; argument 3 is the optional target.
int decodeBytes(lua_State* L, std::string_view bytes) {
    const MessageType& type = checkMessageType(L, 1, "pb.decode");
    TypesInUse hold(databaseOf(L));
    const bool fresh = !lua_istable(L, 3);
    if (fresh) {
        lua_settop(L, 2);
        lua_createtable(L, 0, static_cast<int>(type.fields.size()));
    } else {
        lua_settop(L, 3);
    }
    pushFieldNames(L);
    bool failed = false;
    try {
        decodeMessage(L, type, bytes, 3, 4, fresh);
    } catch (const std::runtime_error& e) {  // WireError or DecodeError
        std::string text = "pb.decode(" + type.fullName + "): " + e.what();
        lua_pushnil(L);
        lua_pushlstring(L, text.data(), text.size());
        failed = true;
    }
    if (failed) return 2;
    lua_settop(L, 3);
    return 1;
}

int decode(lua_State* L) {
    // The bytes first: converting a number to a string allocates, and may run a finalizer.
    size_t size = 0;
    const char* bytes = luaL_checklstring(L, 2, &size);
    return decodeBytes(L, {bytes, size});
}

// (type, pointer, size), from decodeView.
int decodeViewCall(lua_State* L) {
    const auto* data = static_cast<const char*>(lua_touserdata(L, 2));
    const auto size = static_cast<size_t>(lua_tonumber(L, 3));
    lua_settop(L, 2);
    return decodeBytes(L, {data, size});
}

int clear(lua_State* L) {
    Schema& schema = databaseOf(L).schema;
    if (lua_isnoneornil(L, 1))
        schema.clear();
    else
        schema.remove(luaL_checkstring(L, 1));
    rebuildFieldNames(L);
    return 0;
}

int collect(lua_State* L) {
    static_cast<Database*>(lua_touserdata(L, 1))->~Database();
    return 0;
}

// Calls the function on top with one argument pushed by `arg` and tells
// whether its first result is the string `expected`. Pops the function.
template <class PushArg>
bool answers(lua_State* L, PushArg arg, const char* expected) {
    lua_pushvalue(L, -1);
    arg();
    if (lua_pcall(L, 1, 1, 0) != 0) {
        lua_pop(L, 1);
        return false;
    }
    const bool same =
        lua_type(L, -1) == LUA_TSTRING && std::strcmp(lua_tostring(L, -1), expected) == 0;
    lua_pop(L, 1);
    return same;
}

// LuaJIT's own fast functions are C functions without a C function pointer:
// only those are probed, so a probe never runs a function with side effects.
bool isFastFunction(lua_State* L, int index) {
    return lua_iscfunction(L, index) && lua_tocfunction(L, index) == nullptr;
}

// The base library's type and rawget go to the metatable at `meta` when the
// globals hold builtins that behave as they do: a script may have replaced
// them before the module was first required.
bool captureBuiltins(lua_State* L, int meta) {
    const int top = lua_gettop(L);
    lua_pushliteral(L, "type");
    lua_rawget(L, LUA_GLOBALSINDEX);
    bool real = isFastFunction(L, -1) &&
                answers(
                    L, [L] { lua_pushnumber(L, 1.5); }, "number") &&
                answers(
                    L, [L] { lua_pushliteral(L, "1"); }, "string") &&
                answers(
                    L, [L] { lua_pushnil(L); }, "nil") &&
                answers(
                    L, [L] { lua_pushboolean(L, 0); }, "boolean") &&
                answers(
                    L, [L] { lua_newtable(L); }, "table") &&
                answers(
                    L, [L] { lua_pushvalue(L, -1); }, "function");
    lua_pushliteral(L, "rawget");
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (real && isFastFunction(L, -1)) {
        // A table whose __index answers every key: rawget must not see it.
        lua_newtable(L);
        lua_pushliteral(L, "set");
        lua_setfield(L, -2, "key");
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setfield(L, -2, "__index");
        lua_pushliteral(L, "inherited");
        lua_setfield(L, -2, "other");
        lua_setmetatable(L, -2);
        const int probe = lua_gettop(L);
        auto rawgetGives = [&](const char* key, const char* expected) {
            lua_pushvalue(L, probe - 1);
            lua_pushvalue(L, probe);
            lua_pushstring(L, key);
            if (lua_pcall(L, 2, 1, 0) != 0) {
                lua_pop(L, 1);
                return false;
            }
            const bool same = expected ? lua_type(L, -1) == LUA_TSTRING &&
                                             std::strcmp(lua_tostring(L, -1), expected) == 0
                                       : lua_isnil(L, -1);
            lua_pop(L, 1);
            return same;
        };
        real = rawgetGives("key", "set") && rawgetGives("other", nullptr);
        lua_pop(L, 1);
    } else {
        real = false;
    }
    if (real) {
        lua_rawseti(L, meta, 2);
        lua_rawseti(L, meta, 1);
    }
    lua_settop(L, top);
    return real;
}

void pushDatabase(lua_State* L) {
    lua_pushlightuserdata(L, const_cast<char*>(&kRegistryKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_isuserdata(L, -1)) return;
    lua_pop(L, 1);
    static_assert(alignof(Database) <= alignof(double) * 2);
    void* memory = lua_newuserdata(L, sizeof(Database));
    new (memory) Database();
    lua_createtable(L, 2, 1);
    lua_pushcfunction(L, collect);
    lua_setfield(L, -2, "__gc");
    static_cast<Database*>(memory)->gatherers = captureBuiltins(L, lua_gettop(L));
    lua_setmetatable(L, -2);
    lua_createtable(L, 0, 0);
    lua_setfenv(L, -2);
    lua_pushlightuserdata(L, const_cast<char*>(&kRegistryKey));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

}  // namespace

Database& databaseOf(lua_State* L) {
    return *static_cast<Database*>(lua_touserdata(L, lua_upvalueindex(1)));
}

void pushFieldNames(lua_State* L) {
    lua_getfenv(L, lua_upvalueindex(1));
}

namespace {

// Adds every name after the slots in use, which stay valid for the calls
// holding them. A field takes its new slot only once its name is there.
void appendFieldNames(lua_State* L, Database& db) {
    std::vector<MessageType*> messages = db.schema.messageTypes();
    pushFieldNames(L);
    const int names = lua_gettop(L);
    for (MessageType* message : messages) {
        for (Field& field : message->fields) {
            const int slot = ++db.lastSlot;
            lua_pushlstring(L, field.name.data(), field.name.size());
            lua_rawseti(L, names, slot);
            field.nameSlot = slot;
        }
    }
    for (MessageType* message : messages) {
        message->gatherSlot = ++db.lastSlot;
        message->arrayGatherSlot = ++db.lastSlot;
        message->metaSlot = ++db.lastSlot;  // fresh: a new link may change defaults
    }
    lua_pop(L, 1);
}

}  // namespace

void rebuildFieldNames(lua_State* L) {
    Database& db = databaseOf(L);
    const bool inPlace = db.inUse > 0;
    TypesInUse hold(db);
    if (inPlace) return appendFieldNames(L, db);
    for (;;) {
        const uint64_t version = db.schema.version();
        std::vector<MessageType*> messages = db.schema.messageTypes();
        lua_createtable(L, 64, 0);
        int slot = 0;
        for (const MessageType* message : messages) {
            for (const Field& field : message->fields) {
                lua_pushlstring(L, field.name.data(), field.name.size());
                lua_rawseti(L, -2, ++slot);
            }
        }
        if (db.schema.version() != version) {  // a finalizer changed the types meanwhile
            lua_pop(L, 1);
            continue;
        }
        // Nothing from here on allocates, so no finalizer sees slots and array disagree.
        slot = 0;
        for (MessageType* message : messages)
            for (Field& field : message->fields) field.nameSlot = ++slot;
        // Gatherers and defaults are made on first use; their slots stay nil until then.
        for (MessageType* message : messages) {
            message->gatherSlot = ++slot;
            message->arrayGatherSlot = ++slot;
            message->metaSlot = ++slot;
        }
        db.lastSlot = slot;
        lua_setfenv(L, lua_upvalueindex(1));
        return;
    }
}

int decodeView(lua_State* L, const char* type, std::string_view bytes) {
    const int top = lua_gettop(L);
    pushDatabase(L);
    lua_pushcclosure(L, decodeViewCall, 1);
    lua_pushstring(L, type);
    lua_pushlightuserdata(L, const_cast<char*>(bytes.data()));
    lua_pushnumber(L, static_cast<lua_Number>(bytes.size()));
    lua_call(L, 3, LUA_MULTRET);
    return lua_gettop(L) - top;
}

}  // namespace engine::pb

extern "C" int luaopen_pb(lua_State* L) {
    using namespace engine::pb;
    pushDatabase(L);
    const int db = lua_gettop(L);
    const luaL_Reg functions[] = {
        {"load", load}, {"encode", encode}, {"decode", decode}, {"clear", clear}};
    lua_createtable(L, 0, 12);
    for (const luaL_Reg& f : functions) {
        lua_pushvalue(L, db);
        lua_pushcclosure(L, f.func, 1);
        lua_setfield(L, -2, f.name);
    }
    registerReflection(L, db);
    return 1;
}
