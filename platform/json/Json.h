#pragma once

// Reading and writing described models as JSON.
//
// A model is a plain struct followed by one line at namespace scope:
//     BOOST_DESCRIBE_STRUCT(Row, (Base), (id, name, rarity))
// and an enum by BOOST_DESCRIBE_ENUM(Rarity, Common, Elite). A member's wire name is its own name,
// less a trailing "_" (so `friend_` stands for the key "friend", which C++ cannot name a member).
// Reading matches keys by name, skips
// unknown keys, and leaves a member at its default when its key is missing or null (a null element
// of a list stays a default element: use std::shared_ptr or std::optional elements to tell it
// apart). Writing puts every member in declaration order (bases first), absent values as null,
// enums as numbers, enum-keyed dictionaries by enumerator name and int keys as decimal text.
//
// Every document is read by one reader: the text is parsed and checked whole (syntax, UTF-8,
// numbers, depth) into a read-only tree, then walked into the model through the Describe lists
// while the key path is kept for errors. Writing builds a Boost.JSON value, then its text. The glue
// itself needs only the declaration of Boost.JSON's value (its tree lives in the source files);
// the code that handles Boost.JSON values (ToValue, a boost::json::value member) includes
// <boost/json.hpp> itself.
//
// A member of type Value keeps a view of its JSON as it stands (null when the key is missing),
// valid while the document read lives; a boost::json::value member keeps a copy.
//
// The strict mode (ReadOptions::nullFailsValues) of documents whose rules say so refuses null for a
// number, bool or enum member; a missing member still keeps its default.
//
// Type-tag mode (ReadOptions/WriteOptions::typeTags) follows the tagged document form: an object
// may begin with "$type": "Namespace.Class, Assembly"; a list may come as
// {"$type": "<list tag>", "$values": [...]}; a dictionary may begin with "$type". A tag is honoured
// only as an object's first member. Reading accepts only the tags it can name: a class's `kType`,
// the classes of a closed `Polymorphic<Base>` registry, and collection tags built from those names:
//     "System.Collections.Generic.List`1[[<element>]], mscorlib"
//     "System.Collections.Generic.Dictionary`2[[<key>],[<value>]], mscorlib"
// with element names like "System.Boolean, mscorlib", "System.Int32, mscorlib",
// "System.String, mscorlib", a class's kType, or a `TypeName<T>` specialisation (needed for enums).
// Give every class of a tagged document a kType (abstract bases too) so that its lists can be
// checked. A "$type" that stands where nothing reads it (inside an unknown member, or not first)
// must still name one of the types the read can make: a tag from outside the model fails the read
// wherever it stands. Writing in this mode tags every object and collection whose name is known,
// "$type" first. Polymorphic fields (std::shared_ptr<Base> with a registry) need this mode whenever
// Base is abstract, since only a tag can pick the class.

#include <array>
#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace boost::json {
class value;
}

namespace Engine::Json {

// Every read failure. what() is "at <path>: <reason>", the path like
// .DictActiveSkill["X-A1"].ListGroupInstance[0].damage (the document root is the empty path).
class Error : public std::runtime_error {
public:
    Error(std::string path, std::string reason);
    const std::string& Path() const { return path; }
    const std::string& Reason() const { return reason; }

private:
    std::string path;
    std::string reason;
};

// A text that is empty, white space only or the literal null: a document that holds nothing.
class AbsentDocument : public Error {
public:
    AbsentDocument();
};

// One step from a document's root towards a value: an object's key or an array's index.
using PathStep = std::variant<std::string, std::size_t>;

// Text that is not JSON, with the offset at which reading stopped and the parser's reason. A
// number beyond the range of a double or of a 64-bit integer is refused here too, and then the
// steps to it are known: Where() holds them and Path() reads them as the model's paths do, as far
// as the text tells (a key that is a plain name reads as a member, .name, any other as ["key"]).
class SyntaxError : public Error {
public:
    SyntaxError(std::size_t offset, std::string detail, std::vector<PathStep> where = {});
    std::size_t Offset() const { return offset; }
    const std::string& Detail() const { return detail; }
    const std::vector<PathStep>& Where() const { return where; }

private:
    std::size_t offset;
    std::string detail;
    std::vector<PathStep> where;
};

// The steps written as a path: ".name" or ["key"] for a key, "[3]" for an index.
std::string FormatPath(const std::vector<PathStep>& steps);

// The deepest nesting of arrays and objects that any document may have; deeper text is a
// SyntaxError, whatever part of the document it is in.
inline constexpr std::size_t kMaxDepth = 128;

// Whether `text` holds no document: empty, JSON white space only, or null.
bool IsAbsent(std::string_view text);

struct ReadOptions {
    bool typeTags = false;         // "$type"/"$values" mode
    bool nullFailsValues = false;  // null for a number, bool or enum fails instead of keeping the default
};

struct WriteOptions {
    bool typeTags = false;  // "$type" first in every object whose name is known, lists wrapped
    bool indented = false;  // text over several lines, two spaces a level ("key": value)
};

class Value;
class Context;
class WriteContext;

// A type with a special wire form specialises this with
//     static void Read(const Value&, T&, Context&);
//     static void Write(const T&, Writer&);
// Read is never called with null (null keeps the default).
template <class T>
struct Converter;

// The closed set of classes a std::shared_ptr<Base> field may hold:
//     template <> struct Engine::Json::Polymorphic<Base> { using Types = boost::mp11::mp_list<A, B>; };
// Each listed class carries `static constexpr std::string_view kType = "Ns.A, GameAssembly";`.
template <class Base>
struct Polymorphic;

// The wire name of a type without kType (an enum in a tagged list): `static constexpr
// std::string_view value = "Ns.Enum, GameAssembly";`.
template <class T>
struct TypeName;

namespace detail {
struct ValueAccess;
class TagSet;
template <class T>
const TagSet& KnownTagsOf();
}  // namespace detail

// A read-only view of one value of a parsed document. It is small and copied freely, and valid
// while its Document lives.
class Value {
public:
    enum class Kind : std::uint8_t { Null, Bool, Int64, Uint64, Double, String, Array, Object };
    class ArrayIterator;
    class ObjectIterator;
    struct Member;
    template <class Iterator>
    struct Range {
        Iterator first;
        Iterator last;
        Iterator begin() const { return first; }
        Iterator end() const { return last; }
    };

    // Only integers beyond the int64 range are Uint64; numbers with a fraction or exponent are Double.
    Kind GetKind() const { return kind; }
    bool IsNull() const { return kind == Kind::Null; }
    bool IsBool() const { return kind == Kind::Bool; }
    bool IsInteger() const { return kind == Kind::Int64 || kind == Kind::Uint64; }
    bool IsNumber() const { return IsInteger() || kind == Kind::Double; }
    bool IsString() const { return kind == Kind::String; }
    bool IsArray() const { return kind == Kind::Array; }
    bool IsObject() const { return kind == Kind::Object; }

    // Each of these requires the value to be of its kind (another kind gives false, 0 or "").
    bool GetBool() const;
    std::int64_t GetInt64() const;
    std::uint64_t GetUint64() const;
    double GetDouble() const;  // of any number
    std::string_view GetString() const;

    // Of any other kind of value these give 0, nothing, or an empty range.
    std::size_t Size() const;               // an array's elements or an object's members
    Range<ArrayIterator> Elements() const;  // an array's elements, in order
    Range<ObjectIterator> Members() const;  // an object's members, in document order
    // The first member of an object named `key`.
    std::optional<Value> Find(std::string_view key) const;

private:
    friend struct detail::ValueAccess;
    alignas(8) unsigned char storage[16] = {};
    Kind kind = Kind::Null;
};

struct Value::Member {
    std::string_view key;
    Value value;
};

class Value::ArrayIterator {
public:
    Value operator*() const;
    ArrayIterator& operator++();
    bool operator==(const ArrayIterator& other) const;

private:
    friend struct detail::ValueAccess;
    alignas(8) unsigned char storage[16] = {};
};

class Value::ObjectIterator {
public:
    Member operator*() const;
    ObjectIterator& operator++();
    bool operator==(const ObjectIterator& other) const;

private:
    friend struct detail::ValueAccess;
    alignas(8) unsigned char storage[16] = {};
};

// A parsed JSON text: the whole text checked and turned into a tree that Root() views. Values
// viewed from it stay valid while it lives. Not copied; moved freely.
class Document {
public:
    // Throws SyntaxError when the text is not one JSON value (white space around it is fine).
    explicit Document(std::string_view text);
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    Value Root() const;

private:
    struct Parsed;
    std::unique_ptr<Parsed> parsed;
};

// State of one read: the options and the key path, kept as a chain of stack frames and turned into
// text only when a read fails.
class Context {
public:
    explicit Context(const ReadOptions& options) : options(options) {}
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    const ReadOptions& Options() const { return options; }
    // The tags a tagged read can make; a "$type" outside them fails wherever it stands. Null: any.
    const detail::TagSet* KnownTags() const { return knownTags; }
    void SetKnownTags(const detail::TagSet* tags) { knownTags = tags; }
    std::string Path() const;
    [[noreturn]] void Fail(std::string_view reason) const;

    // One step of the path, in effect while it lives; the viewed text must outlive it.
    class Scope {
    public:
        ~Scope() { context.top = frame.parent; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        friend class Context;
        enum class Kind { Member, Key, Index };
        struct Frame {
            const Frame* parent;
            Kind kind;
            std::string_view text;
            std::size_t index;
        };
        Scope(Context& context, Kind kind, std::string_view text, std::size_t index)
            : context(context), frame{context.top, kind, text, index} {
            context.top = &frame;
        }
        Context& context;
        Frame frame;
    };
    Scope Member(std::string_view name) { return Scope(*this, Scope::Kind::Member, name, 0); }  // .name
    Scope Key(std::string_view key) { return Scope(*this, Scope::Kind::Key, key, 0); }          // ["key"]
    Scope Index(std::size_t index) { return Scope(*this, Scope::Kind::Index, {}, index); }      // [3]

private:
    const ReadOptions& options;
    const detail::TagSet* knownTags = nullptr;
    const Scope::Frame* top = nullptr;
};

// State of one write.
class WriteContext {
public:
    explicit WriteContext(const WriteOptions& options) : options(options) {}
    const WriteOptions& Options() const { return options; }

private:
    const WriteOptions& options;
};

// Builds one written value, in document order: scalars, lists and objects; the tree lives in the
// source file. In tag mode a list with a known tag is wrapped as {"$type", "$values"} and an
// object with one gets "$type" first.
class Writer {
public:
    explicit Writer(const WriteContext& context);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    const WriteContext& Context() const { return context; }

    void Null();
    void Bool(bool b);
    void Int(std::int64_t n);
    void Uint(std::uint64_t n);
    void Float(float f);  // as the shortest text that reads back the same float
    void Double(double d);
    void String(std::string_view s);
    void Append(const boost::json::value& v);  // a value kept as it stands
    void Append(boost::json::value&& v);
    void Append(const Value& v);

    void BeginList(std::string_view tag, std::size_t size);
    void EndList();
    void BeginObject(std::string_view tag, std::size_t size);
    void Key(std::string_view key);  // the name of the object's next value (a repeated name replaces)
    void EndObject();

    // The finished value, moved into `out`; or its text.
    void Release(boost::json::value& out);
    std::string Text();

private:
    struct Tree;
    const WriteContext& context;
    std::unique_ptr<Tree> tree;
};

template <class T>
void ReadValue(const Value& v, T& out, Context& context);
template <class T>
void WriteInto(const T& v, Writer& writer);
template <class T>
std::string_view TypeNameOf();

// The Boost.JSON value of `v`. `V` only defers the need for the complete type to the code that
// calls this.
template <class T, class V = boost::json::value>
V WriteValue(const T& v, const WriteContext& context) {
    Writer writer(context);
    WriteInto(v, writer);
    V out;
    writer.Release(out);
    return out;
}

// Reads `v` into `out`; a null `v` leaves `out` unchanged. Throws Error.
template <class T>
void Read(const Value& v, T& out, const ReadOptions& options = {}) {
    Context context(options);
    if (options.typeTags)
        context.SetKnownTags(&detail::KnownTagsOf<T>());
    ReadValue(v, out, context);
}

namespace detail {
void AssignBoostValue(const Value& v, boost::json::value& out);
}  // namespace detail

// Parses JSON text into a new T (starting from its default); malformed text is an Error too.
template <class T>
T Parse(std::string_view text, const ReadOptions& options = {}) {
    const Document document(text);
    T out{};
    Read(document.Root(), out, options);
    return out;
}

template <class T, class V = boost::json::value>
V ToValue(const T& v, const WriteOptions& options = {}) {
    const WriteContext context(options);
    return WriteValue<T, V>(v, context);
}

// JSON text on one line (or indented); numbers in their shortest form that reads back the same
// (0.1, 1e+300).
template <class T>
std::string Write(const T& v, const WriteOptions& options = {}) {
    const WriteContext context(options);
    Writer writer(context);
    WriteInto(v, writer);
    return writer.Text();
}

// ---- The glue. Everything that does not depend on a type lives in the source files. ----
namespace detail {

bool ReadBool(const Value& v, Context& c);
std::int64_t ReadSigned(const Value& v, std::int64_t min, std::int64_t max, Context& c);
std::uint64_t ReadUnsigned(const Value& v, std::uint64_t max, Context& c);
double ReadDouble(const Value& v, Context& c);
float ReadFloat(const Value& v, Context& c);
void ReadString(const Value& v, std::string& out, Context& c);

std::int64_t SignedFromKey(std::string_view key, std::int64_t min, std::int64_t max, Context& c);
std::uint64_t UnsignedFromKey(std::string_view key, std::uint64_t max, Context& c);
std::string SignedKey(std::int64_t n);
std::string UnsignedKey(std::uint64_t n);

struct EnumEntry {
    std::string_view name;
    std::int64_t value;
};
struct EnumInfo {
    const EnumEntry* entries;
    std::size_t count;
    std::int64_t min;
    std::int64_t max;
};
std::int64_t ReadEnum(const Value& v, const EnumInfo& info, Context& c);
std::int64_t EnumFromKey(std::string_view key, const EnumInfo& info, Context& c);
std::string EnumKey(std::int64_t n, const EnumInfo& info);

using ReadFn = void (*)(const Value&, void*, Context&);
using WriteFn = void (*)(const void*, Writer&);
// Fields of these plain types are read in place when their value fits; anything else (null, a
// value of another kind, one out of range) goes through `read`, which also reports the fault.
enum class FastField : std::uint8_t { None, Int32, Enum32, Float, Double, Bool, String };
struct EnumInfo;
struct FieldEntry {
    std::string_view name;
    std::size_t offset;
    ReadFn read;
    WriteFn write;
    FastField fast;
    const EnumInfo* enumInfo;  // of an Enum32 field: its numbers' range
};
struct StructTable {
    std::string_view type;  // the kType, or empty
    const FieldEntry* fields;
    std::size_t count;
};
void ReadStruct(const Value& v, void* object, const StructTable& table, Context& c);
void WriteStruct(const void* object, const StructTable& table, Writer& w);

// Calls `each(i, element)` for every element of an array, in order: one call per element, the
// walk itself inlined in the reader.
void ForEachElement(const Value& array, void* each,
                    void (*call)(void* each, std::size_t i, const Value& element));
template <class F>
void ForEachElement(const Value& array, F&& each) {
    ForEachElement(array, &each, [](void* f, std::size_t i, const Value& element) {
        (*static_cast<std::remove_reference_t<F>*>(f))(i, element);
    });
}

// The array of a list, unwrapping {"$type", "$values"} in tag mode after checking the tag.
Value ListArray(const Value& v, std::string_view tag, Context& c);
// The members of a dictionary, without a leading "$type" (checked) in tag mode.
Value::Range<Value::ObjectIterator> DictMembers(const Value& v, std::string_view tag, Context& c);
// The leading "$type" of an object in tag mode, or nothing; fails on a non-object.
std::optional<std::string_view> TypeTag(const Value& v, Context& c);
[[noreturn]] void FailUnknownType(Context& c, std::string_view tag);
[[noreturn]] void FailMissingType(Context& c);
// A dictionary entry keyed "$type" past the first member: written back, it would stand for a tag.
[[noreturn]] void FailTagAsKey(Context& c);
[[noreturn]] void FailUnregistered(const std::type_info& type);

std::string GenericName(std::string_view generic, std::string_view a, std::string_view b = {});

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsDict : std::false_type {};
template <class K, class V, class C, class A>
struct IsDict<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsDict<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};

template <class T>
concept HasConverter = requires {
    &Converter<T>::Read;
};
template <class T>
concept HasRegistry = requires {
    typename Polymorphic<T>::Types;
};
template <class T>
concept HasKType = requires {
    std::string_view(T::kType);
};
template <class T>
concept Described = boost::describe::has_describe_members<T>::value;
template <class>
inline constexpr bool kUnsupported = false;

// The names a tagged read may meet: filled once per document type by KnownTagsOf.
class TagSet {
public:
    void Add(std::string_view tag);  // an empty name is no tag
    bool Contains(std::string_view tag) const;
    // True the first time `type` is offered, so that recursive models are walked once.
    bool FirstVisit(const std::type_info& type);

private:
    std::vector<std::string_view> tags;
    std::vector<const std::type_info*> visited;
};

template <class T>
constexpr std::string_view KTypeOf() {
    if constexpr (HasKType<T>)
        return T::kType;
    else
        return {};
}

template <class T>
void ReadErased(const Value& v, void* p, Context& c) {
    ReadValue(v, *static_cast<T*>(p), c);
}
template <class T>
void WriteErased(const void* p, Writer& w) {
    WriteInto(*static_cast<const T*>(p), w);
}

template <class T>
constexpr FastField FastFieldOf() {
    if constexpr (HasConverter<T>)
        return FastField::None;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return FastField::Int32;
    else if constexpr (std::is_enum_v<T>) {
        if constexpr (std::is_same_v<std::underlying_type_t<T>, std::int32_t>)
            return FastField::Enum32;
        else
            return FastField::None;
    } else if constexpr (std::is_same_v<T, float>)
        return FastField::Float;
    else if constexpr (std::is_same_v<T, double>)
        return FastField::Double;
    else if constexpr (std::is_same_v<T, bool>)
        return FastField::Bool;
    else if constexpr (std::is_same_v<T, std::string>)
        return FastField::String;
    else
        return FastField::None;
}

template <class E>
const EnumInfo& EnumInfoOf();
template <class T>
const EnumInfo* EnumInfoIf() {
    if constexpr (std::is_enum_v<T>)
        return &EnumInfoOf<T>();
    else
        return nullptr;
}

// A member's key: its name less a trailing "_".
constexpr std::string_view WireName(std::string_view name) {
    return name.size() > 1 && name.back() == '_' ? name.substr(0, name.size() - 1) : name;
}

template <class T, class L>
struct FieldTable;
template <class T, template <class...> class L, class... D>
struct FieldTable<T, L<D...>> {
    template <class M>
    using Field = std::remove_cvref_t<decltype(std::declval<T&>().*M::pointer)>;
    // Offsets are taken from a default-constructed probe: members of non-virtual bases sit at the
    // same place in every object of T.
    static std::array<FieldEntry, sizeof...(D)> Build() {
        const T probe{};
        const auto* base = reinterpret_cast<const char*>(&probe);
        return {
            {FieldEntry{WireName(D::name),
                        static_cast<std::size_t>(reinterpret_cast<const char*>(&(probe.*D::pointer)) - base),
                        &ReadErased<Field<D>>, &WriteErased<Field<D>>, FastFieldOf<Field<D>>(),
                        EnumInfoIf<Field<D>>()}...}};
    }
};

template <class T>
const StructTable& TableOf() {
    using Members =
        boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;
    static const auto fields = FieldTable<T, Members>::Build();
    static const StructTable table{KTypeOf<T>(), fields.data(), fields.size()};
    return table;
}

template <class L>
struct EnumTable;
template <template <class...> class L, class... D>
struct EnumTable<L<D...>> {
    static constexpr std::array<EnumEntry, sizeof...(D)> entries{
        {{D::name, static_cast<std::int64_t>(D::value)}...}};
};

template <class E>
const EnumInfo& EnumInfoOf() {
    using U = std::underlying_type_t<E>;
    using Table = EnumTable<boost::describe::describe_enumerators<E>>;
    constexpr auto max = std::numeric_limits<U>::max();
    static constexpr EnumInfo info{
        Table::entries.data(), Table::entries.size(),
        static_cast<std::int64_t>(std::numeric_limits<U>::min()),
        static_cast<std::uint64_t>(max) > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
            ? std::numeric_limits<std::int64_t>::max()
            : static_cast<std::int64_t>(max)};
    return info;
}

template <class T>
constexpr std::string_view PrimitiveName() {
    if constexpr (std::is_same_v<T, bool>)
        return "System.Boolean, mscorlib";
    else if constexpr (std::is_same_v<T, float>)
        return "System.Single, mscorlib";
    else if constexpr (std::is_same_v<T, double>)
        return "System.Double, mscorlib";
    else if constexpr (std::is_same_v<T, std::string>)
        return "System.String, mscorlib";
    else if constexpr (std::is_integral_v<T>) {
        constexpr bool s = std::is_signed_v<T>;
        if constexpr (sizeof(T) == 1)
            return s ? "System.SByte, mscorlib" : "System.Byte, mscorlib";
        else if constexpr (sizeof(T) == 2)
            return s ? "System.Int16, mscorlib" : "System.UInt16, mscorlib";
        else if constexpr (sizeof(T) == 4)
            return s ? "System.Int32, mscorlib" : "System.UInt32, mscorlib";
        else
            return s ? "System.Int64, mscorlib" : "System.UInt64, mscorlib";
    } else
        return {};
}

template <class K>
K KeyFrom(std::string_view key, Context& c) {
    if constexpr (std::is_same_v<K, std::string>)
        return K(key);
    else if constexpr (std::is_enum_v<K>)
        return static_cast<K>(EnumFromKey(key, EnumInfoOf<K>(), c));
    else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool> && std::is_signed_v<K>)
        return static_cast<K>(
            SignedFromKey(key, std::numeric_limits<K>::min(), std::numeric_limits<K>::max(), c));
    else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>)
        return static_cast<K>(UnsignedFromKey(key, std::numeric_limits<K>::max(), c));
    else
        static_assert(kUnsupported<K>, "dictionary keys are strings, integers or enums");
}

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else if constexpr (std::is_enum_v<K>)
        return EnumKey(static_cast<std::int64_t>(key), EnumInfoOf<K>());
    else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool> && std::is_signed_v<K>)
        return SignedKey(key);
    else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>)
        return UnsignedKey(key);
    else
        static_assert(kUnsupported<K>, "dictionary keys are strings, integers or enums");
}

template <class Base>
struct PolyEntry {
    std::string_view tag;
    const std::type_info* type;
    void (*read)(const Value&, std::shared_ptr<Base>&, Context&);
    void (*write)(const Base&, Writer&);
};

template <class Base, class D>
void ReadAs(const Value& v, std::shared_ptr<Base>& out, Context& c) {
    auto made = std::make_shared<D>();
    ReadValue(v, *made, c);
    out = std::move(made);
}
template <class Base, class D>
void WriteAs(const Base& b, Writer& w) {
    WriteInto(static_cast<const D&>(b), w);
}

constexpr bool TagsDistinct(std::initializer_list<std::string_view> tags) {
    for (auto a = tags.begin(); a != tags.end(); ++a)
        for (auto b = a + 1; b != tags.end(); ++b)
            if (*a == *b)
                return false;
    return true;
}

template <class Base, class L>
struct PolyTable;
template <class Base, template <class...> class L, class... D>
struct PolyTable<Base, L<D...>> {
    static_assert((std::is_base_of_v<Base, D> && ...), "a registry lists classes derived from its base");
    static_assert((HasKType<D> && ...), "every class of a registry carries kType");
    static_assert(TagsDistinct({KTypeOf<D>()..., KTypeOf<Base>()}),
                  "every class of a registry declares its own kType");
    static const std::array<PolyEntry<Base>, sizeof...(D)>& Entries() {
        static const std::array<PolyEntry<Base>, sizeof...(D)> entries{
            {PolyEntry<Base>{D::kType, &typeid(D), &ReadAs<Base, D>, &WriteAs<Base, D>}...}};
        return entries;
    }
};

// Every tag that a read of T can honour: the kTypes of T's classes (through members, collections
// and registries, converters or not) and the names of its collections.
template <class T>
void CollectTags(TagSet& set) {
    if (!set.FirstVisit(typeid(T)))
        return;
    set.Add(TypeNameOf<T>());
    if constexpr (IsOptional<T>::value || IsVector<T>::value) {
        CollectTags<typename T::value_type>(set);
    } else if constexpr (IsDict<T>::value) {
        CollectTags<typename T::key_type>(set);
        CollectTags<typename T::mapped_type>(set);
    } else if constexpr (IsShared<T>::value) {
        using E = typename T::element_type;
        CollectTags<E>(set);
        if constexpr (HasRegistry<E>)
            boost::mp11::mp_for_each<
                boost::mp11::mp_transform<boost::mp11::mp_identity, typename Polymorphic<E>::Types>>(
                [&](auto derived) { CollectTags<typename decltype(derived)::type>(set); });
    } else if constexpr (Described<T>) {
        using Members = boost::describe::describe_members<T, boost::describe::mod_public |
                                                                 boost::describe::mod_inherited>;
        boost::mp11::mp_for_each<Members>([&](auto member) {
            CollectTags<std::remove_cvref_t<decltype(std::declval<T&>().*decltype(member)::pointer)>>(set);
        });
    }
}

template <class T>
const TagSet& KnownTagsOf() {
    static const TagSet set = [] {
        TagSet tags;
        CollectTags<T>(tags);
        return tags;
    }();
    return set;
}

template <class Base>
void ReadPolymorphic(const Value& v, std::shared_ptr<Base>& out, Context& c) {
    if (const std::optional<std::string_view> tag = TypeTag(v, c)) {
        for (const auto& entry : PolyTable<Base, typename Polymorphic<Base>::Types>::Entries())
            if (entry.tag == *tag)
                return entry.read(v, out, c);
        if constexpr (!std::is_abstract_v<Base> && HasKType<Base>)
            if (*tag == Base::kType)
                return ReadAs<Base, Base>(v, out, c);
        FailUnknownType(c, *tag);
    }
    if constexpr (std::is_abstract_v<Base> || !std::is_default_constructible_v<Base>)
        FailMissingType(c);
    else
        ReadAs<Base, Base>(v, out, c);
}

template <class Base>
void WritePolymorphic(const Base& b, Writer& w) {
    const std::type_info& type = typeid(b);
    for (const auto& entry : PolyTable<Base, typename Polymorphic<Base>::Types>::Entries())
        if (*entry.type == type)
            return entry.write(b, w);
    if constexpr (!std::is_abstract_v<Base>)
        if (type == typeid(Base))
            return WriteInto(b, w);
    FailUnregistered(type);
}

}  // namespace detail

template <class T>
void ReadValue(const Value& v, T& out, Context& c) {
    using namespace detail;
    if constexpr (std::is_same_v<T, Value>) {
        out = v;
    } else if constexpr (std::is_same_v<T, boost::json::value>) {
        AssignBoostValue(v, out);
    } else {
        if (v.IsNull()) {
            // Only strict reads refuse null, and only for plain values; it then fails below.
            constexpr bool valueType = (std::is_arithmetic_v<T> || std::is_enum_v<T>)&&!HasConverter<T>;
            if (!valueType || !c.Options().nullFailsValues)
                return;
        }
        if constexpr (HasConverter<T>)
            Converter<T>::Read(v, out, c);
        else if constexpr (std::is_same_v<T, bool>)
            out = ReadBool(v, c);
        else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
            out = static_cast<T>(
                ReadSigned(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), c));
        else if constexpr (std::is_integral_v<T>)
            out = static_cast<T>(ReadUnsigned(v, std::numeric_limits<T>::max(), c));
        else if constexpr (std::is_same_v<T, float>)
            out = ReadFloat(v, c);
        else if constexpr (std::is_same_v<T, double>)
            out = ReadDouble(v, c);
        else if constexpr (std::is_enum_v<T>)
            out = static_cast<T>(ReadEnum(v, EnumInfoOf<T>(), c));
        else if constexpr (std::is_same_v<T, std::string>)
            ReadString(v, out, c);
        else if constexpr (IsOptional<T>::value) {
            out.emplace();
            ReadValue(v, *out, c);
        } else if constexpr (IsVector<T>::value) {
            using E = typename T::value_type;
            const Value list = ListArray(v, TypeNameOf<T>(), c);
            out.clear();
            out.resize(list.Size());
            std::size_t i = 0;
            for (const Value element : list.Elements()) {
                auto scope = c.Index(i);
                if constexpr (std::is_same_v<E, bool>) {
                    bool b = false;
                    ReadValue(element, b, c);
                    out[i] = b;
                } else {
                    ReadValue(element, out[i], c);
                }
                ++i;
            }
        } else if constexpr (IsDict<T>::value) {
            out.clear();
            for (const Value::Member member : DictMembers(v, TypeNameOf<T>(), c)) {
                auto scope = c.Key(member.key);
                if (c.Options().typeTags && member.key == "$type")
                    FailTagAsKey(c);
                typename T::mapped_type value{};
                ReadValue(member.value, value, c);
                out.insert_or_assign(KeyFrom<typename T::key_type>(member.key, c), std::move(value));
            }
        } else if constexpr (IsShared<T>::value) {
            using E = typename T::element_type;
            if constexpr (HasRegistry<E>) {
                ReadPolymorphic<E>(v, out, c);
            } else {
                static_assert(!std::is_abstract_v<E>, "an abstract pointee needs a Polymorphic registry");
                ReadAs<E, E>(v, out, c);
            }
        } else if constexpr (Described<T>)
            ReadStruct(v, &out, TableOf<T>(), c);
        else
            static_assert(kUnsupported<T>, "no JSON mapping for this type: describe it or add a Converter");
    }
}

template <class T>
void WriteInto(const T& v, Writer& w) {
    using namespace detail;
    if constexpr (std::is_same_v<T, boost::json::value> || std::is_same_v<T, Value>)
        w.Append(v);
    else if constexpr (HasConverter<T>)
        Converter<T>::Write(v, w);
    else if constexpr (std::is_same_v<T, bool>)
        w.Bool(v);
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        w.Int(static_cast<std::int64_t>(v));
    else if constexpr (std::is_integral_v<T>)
        w.Uint(static_cast<std::uint64_t>(v));
    else if constexpr (std::is_same_v<T, float>)
        w.Float(v);
    else if constexpr (std::is_same_v<T, double>)
        w.Double(v);
    else if constexpr (std::is_enum_v<T>)
        WriteInto(static_cast<std::underlying_type_t<T>>(v), w);
    else if constexpr (std::is_same_v<T, std::string>)
        w.String(v);
    else if constexpr (IsOptional<T>::value) {
        if (v)
            WriteInto(*v, w);
        else
            w.Null();
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        w.BeginList(TypeNameOf<T>(), v.size());
        for (const auto& e : v)
            WriteInto<E>(e, w);
        w.EndList();
    } else if constexpr (IsDict<T>::value) {
        w.BeginObject(TypeNameOf<T>(), v.size());
        for (const auto& [key, value] : v) {
            w.Key(KeyText(key));
            WriteInto(value, w);
        }
        w.EndObject();
    } else if constexpr (IsShared<T>::value) {
        using E = typename T::element_type;
        if (!v)
            w.Null();
        else if constexpr (HasRegistry<E>)
            WritePolymorphic<E>(*v, w);
        else
            WriteInto(*v, w);
    } else if constexpr (Described<T>)
        WriteStruct(&v, TableOf<T>(), w);
    else
        static_assert(kUnsupported<T>, "no JSON mapping for this type: describe it or add a Converter");
}

// The tag a type is known by in tagged documents, or empty when it has none.
template <class T>
std::string_view TypeNameOf() {
    using namespace detail;
    if constexpr (requires { std::string_view(TypeName<T>::value); })
        return TypeName<T>::value;
    else if constexpr (HasKType<T>)
        return T::kType;
    else if constexpr (IsVector<T>::value) {
        static const std::string name =
            GenericName("System.Collections.Generic.List`1", TypeNameOf<typename T::value_type>());
        return name;
    } else if constexpr (IsDict<T>::value) {
        static const std::string name =
            GenericName("System.Collections.Generic.Dictionary`2", TypeNameOf<typename T::key_type>(),
                        TypeNameOf<typename T::mapped_type>());
        return name;
    } else if constexpr (IsOptional<T>::value) {
        using E = typename T::value_type;
        if constexpr (std::is_arithmetic_v<E> || std::is_enum_v<E>) {
            static const std::string name = GenericName("System.Nullable`1", TypeNameOf<E>());
            return name;
        } else
            return TypeNameOf<E>();
    } else if constexpr (IsShared<T>::value)
        return TypeNameOf<typename T::element_type>();
    else
        return PrimitiveName<T>();
}

// One table of a flat document for ReadFlatTables: its name, its row's fields, and the list its
// rows go into (`clear` empties it; `append` adds a default row at its end and returns it). Once
// the table's rows are read, `finish(context)` runs, when given, while they are still in cache;
// false from it makes the read give up.
struct FlatTable {
    std::string_view name;
    const detail::StructTable* row;
    void* list;
    void (*clear)(void* list);
    void* (*append)(void* list);
    bool keyRequired;  // every row holds its first field, and not as null
    bool (*finish)(void* context) = nullptr;
    void* context = nullptr;
};

template <class Row>
FlatTable FlatTableOf(std::string_view name, std::vector<Row>& list, bool keyRequired) {
    return {name,
            &detail::TableOf<Row>(),
            &list,
            [](void* rows) { static_cast<std::vector<Row>*>(rows)->clear(); },
            [](void* rows) -> void* { return &static_cast<std::vector<Row>*>(rows)->emplace_back(); },
            keyRequired};
}

// Reads a document that is one object of named tables, each an array of flat rows (objects whose
// members are integers, 32-bit enumerations, floats, doubles, bools and strings), straight from the
// text, without a tree: each table into its list, the rows in document order. The rows are those
// that Read in strict mode (ReadOptions::nullFailsValues) makes of the same text. Anything that it
// does not read exactly that way makes it give up and return false, the lists then holding
// anything: malformed text, a table missing, repeated or not in `tables`, a row that is not an
// object or lacks its required key, a member that names no field or whose key has escapes, a value
// that the strict read would refuse or read another way (null but in a string, another kind, out
// of range, an integer beyond 64 bits). The caller then reads the document through Document and
// Read, which either read it or name the fault.
bool ReadFlatTables(std::string_view text, const FlatTable* tables, std::size_t count);

}  // namespace Engine::Json
