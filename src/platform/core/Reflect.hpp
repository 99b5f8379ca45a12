#pragma once
// The type registry: every component type declares its editor fields and its operations once,
// with QM_COMPONENT, and the scene loader, the state dump, messages and buttons all read that.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Message.hpp"

struct FieldInfo {
    std::string name;
    // Reads the scene file's value into the component; returns an error text or "".
    std::function<std::string(Component&, const nlohmann::json&, RefResolver&)> read;
    // The current value for the state dump.
    std::function<nlohmann::json(const Component&)> write;
    bool isStatic = false;  // class-wide state: dumped, never read from scene files
};

struct OperationInfo {
    std::function<void(Component&, const MessageArg&)> call;
};

class TypeInfo {
public:
    std::string name;
    std::function<std::unique_ptr<Component>()> create;  // empty for types the loader cannot make
    unsigned callbackMask = 0;  // the per-step callbacks a behaviour type overrides
    std::vector<FieldInfo> fields;
    std::unordered_map<uint32_t, OperationInfo> operations;

    const FieldInfo* FindField(std::string_view n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const OperationInfo* FindOperation(OperationId id) const {
        auto it = operations.find(id.value);
        return it == operations.end() ? nullptr : &it->second;
    }
};

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // An editor field kept in a data member.
    template <typename C, typename M>
    void Field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back(FieldInfo{
            name,
            [member, name](Component& c, const nlohmann::json& j, RefResolver& r) {
                return FieldCodec<M>::Read(j, static_cast<T&>(c).*member, r, name);
            },
            [member](const Component& c) { return FieldCodec<M>::Write(static_cast<const T&>(c).*member); }});
    }
    // An editor field behind a getter and a setter.
    template <typename M>
    void Property(const char* name, std::function<M(const T&)> get, std::function<void(T&, M)> set) {
        info_.fields.push_back(FieldInfo{
            name,
            [get, set, name](Component& c, const nlohmann::json& j, RefResolver& r) {
                M v = get(static_cast<const T&>(c));
                std::string err = FieldCodec<M>::Read(j, v, r, name);
                if (err.empty()) set(static_cast<T&>(c), v);
                return err;
            },
            [get](const Component& c) { return FieldCodec<M>::Write(get(static_cast<const T&>(c))); }});
    }
    // Class-wide state, shown in the state dump.
    template <typename M>
    void Static(const char* name, M* variable) {
        info_.fields.push_back(FieldInfo{
            name,
            [name](Component&, const nlohmann::json&, RefResolver&) {
                return std::string("'") + name + "' is class-wide state, not an editor field";
            },
            [variable](const Component&) { return FieldCodec<M>::Write(*variable); }, true});
    }
    // An operation callable by name (messages, animation events, UI buttons).
    template <typename C, typename R, typename... P>
    void Operation(const char* name, R (C::*fn)(P...)) {
        static_assert(std::is_base_of_v<C, T>);
        static_assert(sizeof...(P) <= 1, "operations take at most one argument");
        info_.operations[InternOperation(name).value] = OperationInfo{
            [fn](Component& c, const MessageArg& a) { CallWith(static_cast<T&>(c), fn, a); }};
    }

private:
    template <typename C, typename R>
    static void CallWith(T& obj, R (C::*fn)(), const MessageArg&) { (obj.*fn)(); }
    template <typename C, typename R, typename P>
    static void CallWith(T& obj, R (C::*fn)(P), const MessageArg& a) {
        using V = std::decay_t<P>;
        if constexpr (std::is_same_v<V, bool>) (obj.*fn)(ArgAsBool(a));
        else if constexpr (std::is_integral_v<V>) (obj.*fn)(static_cast<V>(ArgAsInt(a)));
        else if constexpr (std::is_floating_point_v<V>) (obj.*fn)(static_cast<V>(ArgAsFloat(a)));
        else if constexpr (std::is_same_v<V, std::string>) (obj.*fn)(ArgAsString(a));
        else if constexpr (std::is_same_v<V, MessageArg>) (obj.*fn)(a);
        else static_assert(sizeof(V) == 0, "unsupported operation argument");
    }
    TypeInfo& info_;
};

// The type information of T, built from T::Describe on first use.
template <typename T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = T::kTypeName;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            t.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        }
        if constexpr (requires { T::kIsBehaviour; }) t.callbackMask = CallbackMaskOf<T>();
        TypeBuilder<T> b(t);
        T::Describe(b);
        return t;
    }();
    return info;
}

// A type that adds fields the macro cannot (properties) in `static void DescribeMore(TypeBuilder&)`.
template <typename T>
concept HasDescribeMore = requires(TypeBuilder<T>& b) { T::DescribeMore(b); };
template <typename T>
void DescribeMoreIfAny(TypeBuilder<T>& b) {
    if constexpr (HasDescribeMore<T>) T::DescribeMore(b);
}

// Component types by name, for the scene loader.
class ComponentRegistry {
public:
    template <typename T>
    static void Register() { Add(TypeOf<T>()); }
    static void Add(const TypeInfo& t);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<std::string> Names();
};

// --- QM_COMPONENT(Class, fields(a, b), ops(Click), statics(Dead)) -----------------------------
// Put it in the class body; it leaves the class in `public:`.
#define QM_CAT_(a, b) a##b
#define QM_CAT(a, b) QM_CAT_(a, b)
#define QM_PARENS ()
#define QM_EXPAND(...) QM_EXPAND3(QM_EXPAND3(QM_EXPAND3(QM_EXPAND3(__VA_ARGS__))))
#define QM_EXPAND3(...) QM_EXPAND2(QM_EXPAND2(QM_EXPAND2(QM_EXPAND2(__VA_ARGS__))))
#define QM_EXPAND2(...) QM_EXPAND1(QM_EXPAND1(QM_EXPAND1(QM_EXPAND1(__VA_ARGS__))))
#define QM_EXPAND1(...) __VA_ARGS__
#define QM_FOR_EACH(macro, ...) __VA_OPT__(QM_EXPAND(QM_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define QM_FOR_EACH_HELPER(macro, a1, ...) \
    macro(a1) __VA_OPT__(QM_FOR_EACH_AGAIN QM_PARENS(macro, __VA_ARGS__))
#define QM_FOR_EACH_AGAIN() QM_FOR_EACH_HELPER

#define QM_PART(p) QM_CAT(QM_PART_, p)
#define QM_PARTS_PICK(_1, _2, _3, _4, N, ...) N
#define QM_PARTS1(a) QM_PART(a)
#define QM_PARTS2(a, b) QM_PART(a) QM_PART(b)
#define QM_PARTS3(a, b, c) QM_PART(a) QM_PART(b) QM_PART(c)
#define QM_PARTS4(a, b, c, d) QM_PART(a) QM_PART(b) QM_PART(c) QM_PART(d)
#define QM_PARTS(...) \
    __VA_OPT__(QM_PARTS_PICK(__VA_ARGS__, QM_PARTS4, QM_PARTS3, QM_PARTS2, QM_PARTS1)(__VA_ARGS__))

#define QM_PART_fields(...) QM_FOR_EACH(QM_ONE_FIELD, __VA_ARGS__)
#define QM_PART_ops(...) QM_FOR_EACH(QM_ONE_OP, __VA_ARGS__)
#define QM_PART_statics(...) QM_FOR_EACH(QM_ONE_STATIC, __VA_ARGS__)
#define QM_ONE_FIELD(f) qm_b.Field(#f, &Self::f);
#define QM_ONE_OP(f) qm_b.Operation(#f, &Self::f);
#define QM_ONE_STATIC(f) qm_b.Static(#f, &Self::f);

#define QM_COMPONENT(Class, ...)                                              \
public:                                                                        \
    static constexpr const char* kTypeName = #Class;                           \
    const TypeInfo& type() const override { return TypeOf<Class>(); }          \
    static void Describe([[maybe_unused]] TypeBuilder<Class>& qm_b) {          \
        using Self = Class;                                                    \
        QM_PARTS(__VA_ARGS__)                                                  \
        DescribeMoreIfAny<Self>(qm_b);                                         \
    }
