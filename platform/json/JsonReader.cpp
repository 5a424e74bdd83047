// The one reader of every document: a simdjson DOM parse (which checks the whole text, as the
// documents' rules demand) walked into the model through Value views.

#include "platform/json/Json.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <bit>
#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Engine::Json {

namespace dom = simdjson::dom;

namespace detail {

// The views keep simdjson's own handles (a document and a place in its tape) as plain bytes.
struct ValueAccess {
    using Bytes = std::array<unsigned char, 16>;
    // A simdjson whose handles have another size, or cannot be copied as raw bytes, stops the
    // build here: the 16-byte storage of a view could no longer hold them. The same holds for the
    // two iterator checks below.
    static_assert(sizeof(dom::element) == sizeof(Bytes) && std::is_trivially_copyable_v<dom::element>);
    static_assert(sizeof(dom::array::iterator) == sizeof(Bytes) &&
                  std::is_trivially_copyable_v<dom::array::iterator>);
    static_assert(sizeof(dom::object::iterator) == sizeof(Bytes) &&
                  std::is_trivially_copyable_v<dom::object::iterator>);

    // T must be the type that was last stored in these bytes; nothing in the storage records which
    // one it was. An element, an array iterator and an object iterator all have the same size, so
    // a mix-up would compile.
    template <class T>
    static T Load(const unsigned char (&storage)[16]) {
        Bytes bytes;
        // The bytes go through a std::array because bit_cast needs a complete object of the same
        // size, and the raw array parameter is only a reference to plain storage. The copy also
        // frees the storage from the handle's alignment.
        std::memcpy(bytes.data(), storage, bytes.size());
        return std::bit_cast<T>(bytes);
    }
    template <class T>
    static void Store(unsigned char (&storage)[16], const T& handle) {
        const Bytes bytes = std::bit_cast<Bytes>(handle);
        std::memcpy(storage, bytes.data(), bytes.size());
    }

    // simdjson gives an integer the type UINT64 only when it is too large for int64, so 5 becomes
    // Int64 and 9223372036854775808 becomes Uint64. The readers further down rely on this split.
    static Value::Kind KindOf(dom::element_type type) {
        switch (type) {
            case dom::element_type::ARRAY:
                return Value::Kind::Array;
            case dom::element_type::OBJECT:
                return Value::Kind::Object;
            case dom::element_type::INT64:
                return Value::Kind::Int64;
            case dom::element_type::UINT64:
                return Value::Kind::Uint64;
            case dom::element_type::DOUBLE:
                return Value::Kind::Double;
            case dom::element_type::STRING:
                return Value::Kind::String;
            case dom::element_type::BOOL:
                return Value::Kind::Bool;
            case dom::element_type::NULL_VALUE:
                break;
        }
        return Value::Kind::Null;
    }

    // The kind is worked out once and kept beside the handle, so later type checks on the view
    // need not go back to the tape.
    static Value Make(dom::element element) {
        Value v;
        Store(v.storage, element);
        v.kind = KindOf(element.type());
        return v;
    }
    static dom::element Element(const Value& v) { return Load<dom::element>(v.storage); }
    // value_unsafe skips simdjson's own error check, so the caller must have seen that the kind is
    // Array (or Object for the next method). On another kind the result would be meaningless.
    static dom::array Array(const Value& v) { return Element(v).get_array().value_unsafe(); }
    static dom::object Object(const Value& v) { return Element(v).get_object().value_unsafe(); }

    static Value::ArrayIterator Make(dom::array::iterator it) {
        Value::ArrayIterator out;
        Store(out.storage, it);
        return out;
    }
    static dom::array::iterator Iterator(const Value::ArrayIterator& it) {
        return Load<dom::array::iterator>(it.storage);
    }
    static Value::ObjectIterator Make(dom::object::iterator it) {
        Value::ObjectIterator out;
        Store(out.storage, it);
        return out;
    }
    static dom::object::iterator Iterator(const Value::ObjectIterator& it) {
        return Load<dom::object::iterator>(it.storage);
    }
};

}  // namespace detail

using detail::ValueAccess;

// A parsed document's tape read in place, for the walk of an object's members: the tape's words
// and the string buffer are held in locals rather than reached through the document at every
// step. The layout is simdjson's: a word's top byte is its type, a string word points into the
// string buffer (a 32-bit length, the bytes), a number's value is the word after it, and an
// object's word holds the position after its closing brace.
class Tape {
public:
    // The object must be a Value of kind Object, as nothing here checks it. For {"a":1} the tape
    // holds a root word at 0, '{' at 1, the key at 2, the number's type at 3, its value at 4 and
    // '}' at 5.
    explicit Tape(const Value& object)
        : ref(std::bit_cast<simdjson::internal::tape_ref>(ValueAccess::Element(object))),
          words(ref.doc->tape.get()),
          strings(ref.doc->string_buf.get()) {}

    // The position of the object's first key, and that of its closing brace.
    std::size_t First() const { return ref.json_index + 1; }
    // The cast to 32 bits drops the type byte and the member count that share the word with the
    // position. In {"a":1} the '{' word holds 6, so End is 5; for {} First and End are both 2, and
    // a walk stops before it starts.
    std::size_t End() const { return static_cast<std::uint32_t>(words[ref.json_index]) - 1; }

    char Type(std::size_t at) const { return static_cast<char>(words[at] >> 56); }
    // The position after the value at `at`.
    std::size_t After(std::size_t at) const {
        // A nested container is passed in one jump whatever its size, because its opening word
        // already names the place behind its end. A number takes two words, so one at 3 is
        // followed by position 5; strings, true, false and null take one.
        switch (Type(at)) {
            case '{':
            case '[':
                return static_cast<std::uint32_t>(words[at]);
            case 'l':
            case 'u':
            case 'd':
                return at + 2;
            default:
                return at + 1;
        }
    }
    // The word at this position must be of type '"', so a walk has to compare with End before it
    // asks for a key. The view points into the document's string buffer, where escapes are already
    // resolved, and is valid as long as the document is.
    std::string_view String(std::size_t at) const {
        const std::uint8_t* text = strings + (words[at] & simdjson::internal::JSON_VALUE_MASK);
        std::uint32_t size = 0;
        // The length is copied out rather than read through a cast pointer, since strings lie in
        // the buffer one after another with no alignment.
        std::memcpy(&size, text, sizeof size);
        return {reinterpret_cast<const char*>(text + sizeof size), size};
    }
    // The caller checks the type first: this is right for 'l' words and Double for 'd' words.
    // Neither converts, so an integer read through Double would give its bits reinterpreted as a
    // floating-point number.
    std::int64_t Int64(std::size_t at) const { return static_cast<std::int64_t>(words[at + 1]); }
    double Double(std::size_t at) const { return std::bit_cast<double>(words[at + 1]); }
    // Goes back from a tape position to an ordinary view, for the readers that take a Value. The
    // element is rebuilt from the document pointer and the position, which is all that a handle
    // holds.
    Value ValueAt(std::size_t at) const {
        return ValueAccess::Make(std::bit_cast<dom::element>(simdjson::internal::tape_ref(ref.doc, at)));
    }

private:
    static_assert(sizeof(simdjson::internal::tape_ref) == sizeof(dom::element) &&
                  std::is_trivially_copyable_v<simdjson::internal::tape_ref>);
    // All three fields borrow from the document. A Tape owns nothing and must not outlive the
    // Document behind the Value it was made from.
    simdjson::internal::tape_ref ref;
    const std::uint64_t* words;
    const std::uint8_t* strings;
};

// ---- Views ----

bool Value::GetBool() const {
    return kind == Kind::Bool && ValueAccess::Element(*this).get_bool().value_unsafe();
}

// Another kind gives 0 instead of an error, and Uint64 counts as another kind: 9223372036854775808
// reads as 0 here and needs GetUint64. Code that must tell a real 0 from a mismatch checks the
// kind first.
std::int64_t Value::GetInt64() const {
    return kind == Kind::Int64 ? ValueAccess::Element(*this).get_int64().value_unsafe() : 0;
}

std::uint64_t Value::GetUint64() const {
    return kind == Kind::Uint64 ? ValueAccess::Element(*this).get_uint64().value_unsafe() : 0;
}

// Every number kind is accepted. Integers beyond 2^53 may be rounded, since a double cannot hold
// each of them exactly.
double Value::GetDouble() const {
    switch (kind) {
        case Kind::Int64:
            return static_cast<double>(GetInt64());
        case Kind::Uint64:
            return static_cast<double>(GetUint64());
        case Kind::Double:
            return ValueAccess::Element(*this).get_double().value_unsafe();
        default:
            return 0;
    }
}

// The view refers to the document's string buffer and not to the parsed text, so it stays valid
// when the text is gone but not when the Document is.
std::string_view Value::GetString() const {
    return kind == Kind::String ? ValueAccess::Element(*this).get_string().value_unsafe()
                                : std::string_view();
}

std::size_t Value::Size() const {
    // simdjson counts up to 0xFFFFFF and saturates; a larger container is counted by walking it.
    constexpr std::size_t kSaturated = 0xFFFFFF;
    std::size_t n = 0;
    if (kind == Kind::Array) {
        const dom::array array = ValueAccess::Array(*this);
        n = array.size();
        // A count equal to the limit may stand for exactly that many elements or for more, so both
        // cases are walked. Smaller containers get their count straight from the tape word.
        if (n == kSaturated)
            n = static_cast<std::size_t>(std::distance(array.begin(), array.end()));
    } else if (kind == Kind::Object) {
        const dom::object object = ValueAccess::Object(*this);
        n = object.size();
        if (n == kSaturated) {
            n = 0;
            for (auto it = object.begin(); it != object.end(); ++it)
                ++n;
        }
    }
    return n;
}

// A value that is no array gives a default range instead of failing, so callers that must refuse
// other kinds check before they ask.
Value::Range<Value::ArrayIterator> Value::Elements() const {
    if (kind != Kind::Array)
        return {};
    const dom::array array = ValueAccess::Array(*this);
    return {ValueAccess::Make(array.begin()), ValueAccess::Make(array.end())};
}

Value::Range<Value::ObjectIterator> Value::Members() const {
    if (kind != Kind::Object)
        return {};
    const dom::object object = ValueAccess::Object(*this);
    return {ValueAccess::Make(object.begin()), ValueAccess::Make(object.end())};
}

// The search runs through the members in document order and returns the first match, so a repeated
// key gives its earliest value. It costs a walk per call, which is why ReadStruct does not use it.
std::optional<Value> Value::Find(std::string_view key) const {
    if (kind != Kind::Object)
        return std::nullopt;
    const dom::object object = ValueAccess::Object(*this);
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.key() == key)
            return ValueAccess::Make(it.value());
    return std::nullopt;
}

Value Value::ArrayIterator::operator*() const {
    return ValueAccess::Make(*ValueAccess::Iterator(*this));
}

// The handle has to be taken out of the bytes, moved on and stored back: without the Store the
// iterator would stay where it was and a loop over it would never end.
Value::ArrayIterator& Value::ArrayIterator::operator++() {
    auto it = ValueAccess::Iterator(*this);
    ++it;
    ValueAccess::Store(storage, it);
    return *this;
}

bool Value::ArrayIterator::operator==(const ArrayIterator& other) const {
    return !(ValueAccess::Iterator(*this) != ValueAccess::Iterator(other));
}

Value::Member Value::ObjectIterator::operator*() const {
    const auto it = ValueAccess::Iterator(*this);
    return {it.key(), ValueAccess::Make(it.value())};
}

Value::ObjectIterator& Value::ObjectIterator::operator++() {
    auto it = ValueAccess::Iterator(*this);
    ++it;
    ValueAccess::Store(storage, it);
    return *this;
}

bool Value::ObjectIterator::operator==(const ObjectIterator& other) const {
    return !(ValueAccess::Iterator(*this) != ValueAccess::Iterator(other));
}

// ---- Parsing ----

namespace {

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (static_cast<unsigned char>(ch) < 0x20) {
            // An escape is six characters and the terminating zero makes seven, so eight bytes are
            // enough.
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(ch));
            out += buffer;
        } else {
            out += ch;
        }
    }
    out += '"';
}

// Decides whether a key can follow a dot in a path. "size_2" can; "2x", "a-b" and the empty key
// cannot, and FormatPath writes those in brackets with quotes, so that the path stays unambiguous.
bool PlainName(std::string_view key) {
    return !key.empty() && !(key.front() >= '0' && key.front() <= '9') &&
           std::all_of(key.begin(), key.end(), [](char ch) {
               return ch == '_' || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                      (ch >= '0' && ch <= '9');
           });
}

// A parser that only checks syntax (no tree is built); it names the offset of a fault.
class SyntaxCheck {
public:
    // Each callback accepts its input and keeps nothing, so parsing stops only where the parser
    // itself finds a fault. The size limits are set to the largest size_t, which leaves nesting
    // depth as the one limit chosen here.
    struct Handler {
        static constexpr std::size_t max_object_size = std::size_t(-1);
        static constexpr std::size_t max_array_size = std::size_t(-1);
        static constexpr std::size_t max_key_size = std::size_t(-1);
        static constexpr std::size_t max_string_size = std::size_t(-1);
        bool on_document_begin(boost::json::error_code&) { return true; }
        bool on_document_end(boost::json::error_code&) { return true; }
        bool on_object_begin(boost::json::error_code&) { return true; }
        bool on_object_end(std::size_t, boost::json::error_code&) { return true; }
        bool on_array_begin(boost::json::error_code&) { return true; }
        bool on_array_end(std::size_t, boost::json::error_code&) { return true; }
        bool on_key_part(boost::json::string_view, std::size_t, boost::json::error_code&) { return true; }
        bool on_key(boost::json::string_view, std::size_t, boost::json::error_code&) { return true; }
        bool on_string_part(boost::json::string_view, std::size_t, boost::json::error_code&) { return true; }
        bool on_string(boost::json::string_view, std::size_t, boost::json::error_code&) { return true; }
        bool on_number_part(boost::json::string_view, boost::json::error_code&) { return true; }
        bool on_int64(std::int64_t, boost::json::string_view, boost::json::error_code&) { return true; }
        bool on_uint64(std::uint64_t, boost::json::string_view, boost::json::error_code&) { return true; }
        bool on_double(double, boost::json::string_view, boost::json::error_code&) { return true; }
        bool on_bool(bool, boost::json::error_code&) { return true; }
        bool on_null(boost::json::error_code&) { return true; }
        bool on_comment_part(boost::json::string_view, boost::json::error_code&) { return true; }
        bool on_comment(boost::json::string_view, boost::json::error_code&) { return true; }
    };

    // The fault's offset and reason, or nothing when the syntax is sound.
    static std::optional<std::pair<std::size_t, std::string>> Fault(std::string_view text) {
        boost::json::parse_options options;
        // The same depth limit as in the Document constructor, so that text refused there for its
        // nesting is not measured here by the parser's own default.
        options.max_depth = kMaxDepth;
        boost::json::basic_parser<Handler> parser(options);
        boost::json::error_code ec;
        // The false says that no more text follows, so a document that breaks off in the middle is
        // reported as incomplete instead of being left waiting for the rest.
        const std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
        if (!ec && used < text.size() && text.find_first_not_of(" \t\r\n", used) != std::string_view::npos)
            ec = boost::json::error::extra_data;  // only white space may follow the document
        if (!ec)
            return std::nullopt;
        // The number of bytes taken before the stop serves as the offset of the fault.
        return std::pair<std::size_t, std::string>(used, ec.message());
    }
};

// A key of the text as it reads once unescaped; `quoted` is the key with its quotes.
std::string KeyText(std::string_view quoted) {
    // Without a backslash the key already reads as written and only the quotes come off. Otherwise
    // the quoted key is parsed as a small JSON document of its own, which resolves its escapes; if
    // that fails, the raw text is still good enough for a message.
    if (quoted.find('\\') == std::string_view::npos)
        return std::string(quoted.substr(1, quoted.size() - 2));
    boost::json::error_code ec;
    const boost::json::value key = boost::json::parse(quoted, ec);
    return !ec && key.is_string() ? std::string(key.get_string()) : std::string(quoted);
}

// The first number that no double or 64-bit integer holds, such as 1e400: its offset and the
// steps to it. The text's syntax is sound (checked before).
std::optional<std::pair<std::size_t, std::vector<PathStep>>> NumberOutOfRange(std::string_view text) {
    // One entry for each container that is open at the current place. Its step says which member
    // or element is being read, so the steps from outermost to innermost form the path to the
    // number.
    struct Level {
        bool object;
        bool awaitingKey;  // an object's next string is a key
        PathStep step;
    };
    std::vector<Level> levels;
    // Reused for every number, so that its buffers are not allocated again for each token.
    dom::parser single;
    // For {"a":[1,1e400]} the brace opens a level, "a" becomes its step, the bracket opens a level
    // at index 0 and the comma raises that to 1. The token at offset 8 then fails, and the result
    // is 8 with the steps "a" and 1.
    for (std::size_t i = 0; i < text.size();) {
        const char ch = text[i];
        if (ch == '"') {
            const std::size_t start = i;
            // Strings are skipped whole, so digits, commas and brackets inside them are not taken
            // for structure. A backslash takes the next character with it, so an escaped quote
            // does not end the string.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\')
                    ++i;
            ++i;
            // Only the first string after '{' or after a comma of an object is a key; awaitingKey
            // is cleared so that a string value does not replace the step.
            if (!levels.empty() && levels.back().object && levels.back().awaitingKey) {
                levels.back().step = KeyText(text.substr(start, std::min(i, text.size()) - start));
                levels.back().awaitingKey = false;
            }
        } else if (ch == '-' || (ch >= '0' && ch <= '9')) {
            const std::size_t start = i;
            // strchr also finds the terminating zero of its list, so a zero character in the text
            // must be excluded separately or it would count as part of the number.
            while (i < text.size() && std::strchr("0123456789+-.eE", text[i]) && text[i] != '\0')
                ++i;
            const std::string token(text.substr(start, i - start));
            // Each number is tried as a whole document by the same library that refused the text,
            // so both agree on what is out of range.
            if (single.parse(token).error()) {
                std::vector<PathStep> steps;
                for (const Level& level : levels)
                    steps.push_back(level.step);
                return std::pair(start, std::move(steps));
            }
        } else {
            if (ch == '{' || ch == '[') {
                levels.push_back(Level{ch == '{', ch == '{',
                                       ch == '{' ? PathStep(std::string()) : PathStep(std::size_t{0})});
            } else if ((ch == '}' || ch == ']') && !levels.empty()) {
                levels.pop_back();
            } else if (ch == ',' && !levels.empty()) {
                // In an object a comma means that a new key follows; in an array it means the next
                // index. The variant holds a size_t for arrays from the moment the level is
                // opened, so std::get cannot throw here.
                if (levels.back().object)
                    levels.back().awaitingKey = true;
                else
                    ++std::get<std::size_t>(levels.back().step);
            }
            ++i;
        }
    }
    return std::nullopt;
}

// Runs after a failed parse only, and reads the text again to find a place and a reason. The order
// matters: NumberOutOfRange relies on sound syntax, so the syntax check goes first. If neither
// finds the place, simdjson's message is given with offset 0.
[[noreturn]] void FailSyntax(std::string_view text, simdjson::error_code error) {
    if (const auto fault = SyntaxCheck::Fault(text))
        throw SyntaxError(fault->first, fault->second);
    if (error == simdjson::NUMBER_ERROR) {
        if (auto number = NumberOutOfRange(text))
            throw SyntaxError(number->first, "the number is out of range", std::move(number->second));
    }
    throw SyntaxError(0, simdjson::error_message(error));
}

// Each thread keeps the parser of its last document for the next one: a parser's buffers are
// large (several times the text) and touching fresh ones costs more than the parse itself. A
// thread that reads a large document keeps that much memory.
thread_local std::unique_ptr<dom::parser> spareParser;

}  // namespace

// Owns the parser, whose buffers hold the tape and strings that root and all Values of the
// document point into. Once the parser goes back to spareParser, the next document on that thread
// overwrites them, so a Value kept longer would read foreign data.
struct Document::Parsed {
    std::unique_ptr<dom::parser> parser;
    dom::element root;

    // A spare is kept only if the thread has none. With two documents alive at once, the first to
    // be destroyed leaves its parser and the second frees its own. The parser goes to the thread
    // that destroys the document, which need not be the one that parsed it.
    ~Parsed() {
        if (parser && !spareParser)
            spareParser = std::move(parser);
    }
};

Document::Document(std::string_view text) : parsed(std::make_unique<Parsed>()) {
    // Moving from spareParser leaves it null, so a second document made while this one lives gets
    // a parser of its own instead of overwriting this tape.
    parsed->parser = spareParser ? std::move(spareParser) : std::make_unique<dom::parser>();
    dom::parser& parser = *parsed->parser;
    simdjson::error_code error = simdjson::SUCCESS;
    // Buffers grow when the text is longer than the capacity, and are set up anew when the depth
    // limit differs. Taking the larger of both sizes keeps a change of depth from shrinking
    // buffers that are already big.
    if (parser.capacity() < text.size() || parser.max_depth() != kMaxDepth)
        error = parser.allocate(std::max(text.size(), parser.capacity()), kMaxDepth);
    if (!error)
        error = parser.parse(text.data(), text.size()).get(parsed->root);
    // Running out of memory is no fault of the text, so it is separated before FailSyntax looks
    // for one. When the constructor throws, the parsed member is still destroyed, and the parser
    // returns to the thread for the next document.
    if (error == simdjson::MEMALLOC)
        throw std::bad_alloc();
    if (error)
        FailSyntax(text, error);
}

Document::~Document() = default;
// Moving passes on the pointer to Parsed while the parser stays at its address, so Values taken
// before the move remain valid. A moved-from Document has no Parsed, and Root must not be called
// on it.
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

Value Document::Root() const {
    return ValueAccess::Make(parsed->root);
}

// ---- Paths and failures ----

std::string Context::Path() const {
    std::vector<const Scope::Frame*> frames;
    // The frames are linked from the innermost outwards, so they are gathered first and then
    // written in reverse. A member, an index and a key give a path such as .items[3]["a b"]; with
    // no frame the path is empty.
    for (const Scope::Frame* f = top; f; f = f->parent)
        frames.push_back(f);
    std::string path;
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        const Scope::Frame& f = **it;
        switch (f.kind) {
            case Scope::Kind::Member:
                path += '.';
                path += f.text;
                break;
            case Scope::Kind::Key:
                path += '[';
                AppendQuoted(path, f.text);
                path += ']';
                break;
            case Scope::Kind::Index:
                path += '[';
                path += std::to_string(f.index);
                path += ']';
                break;
        }
    }
    return path;
}

// Builds the same notation as Context::Path from stored steps. These do not record whether a
// string was a field or a dictionary key, so PlainName chooses between dot and brackets.
std::string FormatPath(const std::vector<PathStep>& steps) {
    std::string path;
    for (const PathStep& step : steps) {
        if (const auto* index = std::get_if<std::size_t>(&step)) {
            path += '[' + std::to_string(*index) + ']';
        } else if (const std::string& key = std::get<std::string>(step); PlainName(key)) {
            path += '.' + key;
        } else {
            path += '[';
            AppendQuoted(path, key);
            path += ']';
        }
    }
    return path;
}

// The path is put together only here, so reads that succeed pay for no path text. The frames must
// still be in place at the call, which is why readers keep their scope object alive around nested
// reads.
void Context::Fail(std::string_view reason) const {
    throw Error(Path(), std::string(reason));
}

namespace detail {

namespace {

std::string NumberText(const Value& v) {
    if (v.GetKind() == Value::Kind::Int64)
        return std::to_string(v.GetInt64());
    if (v.GetKind() == Value::Kind::Uint64)
        return std::to_string(v.GetUint64());
    char buffer[32];
    // to_chars writes the shortest text that reads back as the same double, at most 24 characters,
    // so the buffer cannot run short. It adds no final zero, hence the result pointer marks the
    // end.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v.GetDouble()).ptr;
    std::string text(buffer, end);
    if (text.find_first_not_of("-0123456789") == std::string::npos)
        text += ".0";  // 1e2 read as a double: show that it is not an integer
    return text;
}

// A short description of a value for messages: its kind, and the value itself when it is small.
std::string Describe(const Value& v) {
    switch (v.GetKind()) {
        case Value::Kind::Null:
            return "null";
        case Value::Kind::Bool:
            return v.GetBool() ? "true" : "false";
        case Value::Kind::Int64:
        case Value::Kind::Uint64:
        case Value::Kind::Double:
            return NumberText(v);
        case Value::Kind::String: {
            const std::string_view s = v.GetString();
            std::string out = "string ";
            // At most 40 bytes are shown, counted before escaping, so a long string does not flood
            // the message.
            AppendQuoted(out, s.substr(0, 40));
            if (s.size() > 40)
                out += "...";
            return out;
        }
        case Value::Kind::Array:
            return "an array";
        case Value::Kind::Object:
            return "an object";
    }
    return "a value";
}

[[noreturn]] void FailExpected(Context& c, std::string_view expected, const Value& got) {
    c.Fail("expected " + std::string(expected) + ", got " + Describe(got));
}

// The lower bound is signed and the upper unsigned, so one function serves both integer readers
// over their full ranges. A 300 read with a maximum of 255 gives "300 is out of range [0, 255]".
[[noreturn]] void FailRange(Context& c, const Value& v, std::int64_t min, std::uint64_t max) {
    c.Fail(NumberText(v) + " is out of range [" + std::to_string(min) + ", " + std::to_string(max) + "]");
}

std::uint64_t Load8(const char* p) {
    std::uint64_t x = 0;
    std::memcpy(&x, p, 8);
    return x;
}

std::uint32_t Load4(const char* p) {
    std::uint32_t x = 0;
    std::memcpy(&x, p, 4);
    return x;
}

// Member names are short: comparing them in place, a word at a time with the last word overlapping
// the one before it, beats a call to memcmp and a loop over the tail. Reads only the given bytes.
bool SameKey(std::string_view a, std::string_view b) {
    std::size_t n = a.size();
    if (n != b.size())
        return false;
    const char* p = a.data();
    const char* q = b.data();
    if (n >= 8) {
        // Stops with 1 to 8 bytes left, and the final load reaches back to cover them. For 11
        // bytes the loop compares 0 to 7, n becomes 3, and the last word starts at p + 3 - 8 and
        // covers 3 to 10.
        for (; n > 8; n -= 8, p += 8, q += 8)
            if (Load8(p) != Load8(q))
                return false;
        return Load8(p + n - 8) == Load8(q + n - 8);
    }
    if (n >= 4)
        return ((Load4(p) ^ Load4(q)) | (Load4(p + n - 4) ^ Load4(q + n - 4))) == 0;
    // For 1 to 3 bytes the first, middle and last cover everything: with n = 3 they are 0, 1 and
    // 2, with n = 2 they are 0, 1 and 1. The test for 0 comes first because an empty key has no
    // byte to look at.
    return n == 0 || (p[0] == q[0] && p[n / 2] == q[n / 2] && p[n - 1] == q[n - 1]);
}

// The tag must equal the expected name exactly. An empty expected name refuses every tag, even an
// empty one.
void CheckTag(const Value& tag, std::string_view expected, Context& c) {
    if (!tag.IsString())
        FailExpected(c, "a type name in \"$type\"", tag);
    if (expected.empty() || tag.GetString() != expected)
        FailUnknownType(c, tag.GetString());
}

// Despite its name this returns normally when the tag is a known one; it throws only for a tag
// that is no string or not in the set.
void FailUnknownTag(const Value& tag, const TagSet& known, Context& c) {
    if (!tag.IsString())
        FailExpected(c, "a type name in \"$type\"", tag);
    if (!known.Contains(tag.GetString()))
        FailUnknownType(c, tag.GetString());
}

// A part of a tagged document that nothing reads: every "$type" in it must still be a known tag.
void CheckSkippedTags(const Value& v, const TagSet& known, Context& c) {
    if (v.IsObject()) {
        for (const Value::Member member : v.Members()) {
            // The tag is checked wherever it stands among the members, not just in first place. No
            // scope is opened for it, so a failure names the object that carries the tag.
            if (member.key == "$type") {
                FailUnknownTag(member.value, known, c);
            } else {
                auto scope = c.Member(member.key);
                CheckSkippedTags(member.value, known, c);
            }
        }
    } else if (v.IsArray()) {
        std::size_t i = 0;
        for (const Value element : v.Elements()) {
            auto scope = c.Index(i++);
            CheckSkippedTags(element, known, c);
        }
    }
}

}  // namespace

bool ReadBool(const Value& v, Context& c) {
    if (!v.IsBool())
        FailExpected(c, "true or false", v);
    return v.GetBool();
}

// Numbers written with a fraction or exponent are refused even when they are whole: 1.0 is a
// Double and fails with "expected an integer, got 1.0".
std::int64_t ReadSigned(const Value& v, std::int64_t min, std::int64_t max, Context& c) {
    if (v.GetKind() == Value::Kind::Int64) {
        const std::int64_t n = v.GetInt64();
        if (n < min || n > max)
            FailRange(c, v, min, static_cast<std::uint64_t>(max));
        return n;
    }
    if (v.GetKind() == Value::Kind::Uint64)  // only values above the int64 range are unsigned
        FailRange(c, v, min, static_cast<std::uint64_t>(max));
    FailExpected(c, "an integer", v);
}

std::uint64_t ReadUnsigned(const Value& v, std::uint64_t max, Context& c) {
    if (v.GetKind() == Value::Kind::Uint64) {
        if (v.GetUint64() > max)
            FailRange(c, v, 0, max);
        return v.GetUint64();
    }
    if (v.GetKind() == Value::Kind::Int64) {
        const std::int64_t n = v.GetInt64();
        // The sign is tested before the cast, since -1 as an unsigned number would be
        // 18446744073709551615 and would pass when max is that large.
        if (n < 0 || static_cast<std::uint64_t>(n) > max)
            FailRange(c, v, 0, max);
        return static_cast<std::uint64_t>(n);
    }
    FailExpected(c, "an integer", v);
}

double ReadDouble(const Value& v, Context& c) {
    if (!v.IsNumber())
        FailExpected(c, "a number", v);
    return v.GetDouble();  // the parser refuses numbers beyond the double range
}

float ReadFloat(const Value& v, Context& c) {
    const double d = ReadDouble(v, c);
    // The range is tested on the double, because converting one that a float cannot hold is
    // undefined behaviour. So 1e39 fails with a message, while a value that merely has too many
    // digits is rounded.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        c.Fail(NumberText(v) + " is out of range for a float");
    return static_cast<float>(d);
}

void ReadString(const Value& v, std::string& out, Context& c) {
    if (!v.IsString())
        FailExpected(c, "a string", v);
    out.assign(v.GetString());
}

// A name must match an entry exactly, including case. A number is only held against the range from
// min to max, so one without a name of its own is accepted if it lies in between.
std::int64_t ReadEnum(const Value& v, const EnumInfo& info, Context& c) {
    if (v.IsString()) {
        const std::string_view name = v.GetString();
        for (std::size_t i = 0; i < info.count; ++i)
            if (info.entries[i].name == name)
                return info.entries[i].value;
        FailExpected(c, "an enumerator", v);
    }
    if (v.IsInteger())
        return ReadSigned(v, info.min, info.max, c);
    FailExpected(c, "an enumerator name or number", v);
}

// Reads a plain field in place when the value at `at` on the tape fits; false leaves it to the
// field's reader. (It is the innermost step of every read.)
bool ReadFast(const FieldEntry& field, const Tape& tape, std::size_t at, void* out) {
    const char type = tape.Type(at);
    switch (field.fast) {
        case FastField::Int32:
        case FastField::Enum32: {
            // Enumerators given by name arrive as strings and so take the slower way through the
            // field's reader.
            if (type != 'l')
                return false;
            const std::int64_t n = tape.Int64(at);
            const std::int64_t min = field.fast == FastField::Int32 ? std::numeric_limits<std::int32_t>::min()
                                                                    : field.enumInfo->min;
            const std::int64_t max = field.fast == FastField::Int32 ? std::numeric_limits<std::int32_t>::max()
                                                                    : field.enumInfo->max;
            if (n < min || n > max)
                return false;
            *static_cast<std::int32_t*>(out) = static_cast<std::int32_t>(n);
            return true;
        }
        case FastField::Float:
        case FastField::Double: {
            // Integers above the int64 range have the type 'u' and are left to the field's reader,
            // which is why only 'd' and 'l' appear here.
            double d = 0;
            if (type == 'd')
                d = tape.Double(at);
            else if (type == 'l')
                d = static_cast<double>(tape.Int64(at));
            else
                return false;
            if (field.fast == FastField::Double) {
                *static_cast<double*>(out) = d;
                return true;
            }
            if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
                return false;
            *static_cast<float*>(out) = static_cast<float>(d);
            return true;
        }
        case FastField::Bool:
            if (type != 't' && type != 'f')
                return false;
            *static_cast<bool*>(out) = type == 't';
            return true;
        case FastField::String:
            if (type != '"')
                return false;
            static_cast<std::string*>(out)->assign(tape.String(at));
            return true;
        case FastField::None:
            break;
    }
    return false;
}

// Fills the fields that the document names and leaves the others as they were. The table gives
// each field's name, offset and reader, so object must point to the type that the table describes.
[[gnu::flatten]] void ReadStruct(const Value& v, void* object, const StructTable& table, Context& c) {
    if (!v.IsObject())
        FailExpected(c, "an object", v);
    // The members are walked on the tape itself: a key, then its value, up to the closing brace.
    const Tape tape(v);
    std::size_t at = tape.First();
    const std::size_t end = tape.End();
    // The tag is checked against the table only in first place. The end test comes before the key
    // is read, since in an empty object this position holds the closing brace and not a string.
    if (c.Options().typeTags && at != end && tape.String(at) == "$type") {
        CheckTag(tape.ValueAt(at + 1), table.type, c);
        at = tape.After(at + 1);
    }
    const TagSet* known = c.Options().typeTags ? c.KnownTags() : nullptr;
    const bool nullFails = c.Options().nullFailsValues;
    char* base = static_cast<char*>(object);
    std::size_t next = 0;  // keys usually come in declaration order: try the following field first
    for (; at != end; at = tape.After(at + 1)) {
        const std::size_t value = at + 1;
        // Unless the options make null fail, a null member counts as absent: the field keeps its
        // value, and the key is not even looked up.
        if (!nullFails && tape.Type(value) == 'n')
            continue;
        const std::string_view key = tape.String(at);
        const FieldEntry* field = nullptr;
        // With fields a, b, c and a document holding a and c, a matches at once and next becomes
        // 1; b differs from c, the scan finds index 2, and next becomes 3. That equals the count,
        // so a further key goes straight to the scan.
        if (next < table.count && SameKey(table.fields[next].name, key)) {
            field = &table.fields[next];
        } else {
            for (std::size_t i = 0; i < table.count; ++i)
                if (SameKey(table.fields[i].name, key)) {
                    field = &table.fields[i];
                    break;
                }
            if (!field) {
                // An unknown member is ignored unless the context supplies a tag set; then the
                // tags inside it are still checked, so skipping a part cannot hide an unknown
                // type.
                if (known && key == "$type") {
                    FailUnknownTag(tape.ValueAt(value), *known, c);
                } else if (known) {
                    auto scope = c.Member(key);
                    CheckSkippedTags(tape.ValueAt(value), *known, c);
                }
                continue;
            }
        }
        // Moves on from the field that was found, not from the old guess, so after a gap in the
        // document the following keys match at the first try again.
        next = static_cast<std::size_t>(field - table.fields) + 1;
        if (field->fast != FastField::None && ReadFast(*field, tape, value, base + field->offset))
            continue;
        // The path step is added only on this slower way. Fields read in place cannot fail, so
        // they need none.
        auto scope = c.Member(field->name);
        field->read(tape.ValueAt(value), base + field->offset, c);
    }
}

// Passes each element with its index to a plain function; each is handed through untouched as the
// caller's own state. The array must be a Value of kind Array, which ListArray ensures for what it
// returns.
[[gnu::flatten]] void ForEachElement(const Value& array, void* each,
                                     void (*call)(void* each, std::size_t i, const Value& element)) {
    std::size_t i = 0;
    for (const dom::element element : ValueAccess::Array(array))
        call(each, i++, ValueAccess::Make(element));
}

// Accepts a bare array or, with type tags on, an object that starts with "$type" and holds the
// list under "$values". An object without the tag in first place fails as if it were any other
// wrong kind.
Value ListArray(const Value& v, std::string_view tag, Context& c) {
    if (v.IsArray())
        return v;
    if (c.Options().typeTags && v.IsObject()) {
        const auto members = v.Members();
        if (members.begin() != members.end() && (*members.begin()).key == "$type") {
            CheckTag((*members.begin()).value, tag, c);
            const std::optional<Value> values = v.Find("$values");
            if (!values || !values->IsArray()) {
                // The step is added before failing so that the message points at "$values" and not
                // at the object around it.
                auto scope = c.Member("$values");
                FailExpected(c, "an array", values ? *values : Value());
            }
            if (const TagSet* known = c.KnownTags()) {
                // Starts behind the tag, which was checked above, and passes over "$values", whose
                // elements are left to the caller. Other members are not read, so just their tags
                // are checked.
                for (auto it = ++members.begin(); it != members.end(); ++it) {
                    const Value::Member member = *it;
                    if (member.key != "$values") {
                        auto scope = c.Member(member.key);
                        CheckSkippedTags(member.value, *known, c);
                    }
                }
            }
            return *values;
        }
    }
    FailExpected(c, "an array", v);
}

// Returns the entries with a leading "$type" already checked and removed, so that it is not taken
// for an entry. A "$type" further on stays in the range and is for the caller to deal with.
Value::Range<Value::ObjectIterator> DictMembers(const Value& v, std::string_view tag, Context& c) {
    if (!v.IsObject())
        FailExpected(c, "an object", v);
    Value::Range<Value::ObjectIterator> members = v.Members();
    if (c.Options().typeTags && members.first != members.last && (*members.first).key == "$type") {
        CheckTag((*members.first).value, tag, c);
        ++members.first;
    }
    return members;
}

// Tells which type an object claims to be without checking that it is known. No tag, tags switched
// off or a tag in a later place give nullopt, while a tag that is not a string fails. The view
// lives as long as the document.
std::optional<std::string_view> TypeTag(const Value& v, Context& c) {
    if (!v.IsObject())
        FailExpected(c, "an object", v);
    if (!c.Options().typeTags)
        return std::nullopt;
    const auto members = v.Members();
    if (members.begin() == members.end())
        return std::nullopt;
    const Value::Member first = *members.begin();
    if (first.key != "$type")
        return std::nullopt;
    if (!first.value.IsString())
        FailExpected(c, "a type name in \"$type\"", first.value);
    return first.value.GetString();
}

void FailUnknownType(Context& c, std::string_view tag) {
    std::string reason = "unknown type ";
    AppendQuoted(reason, tag);
    c.Fail(reason);
}

void FailMissingType(Context& c) {
    c.Fail("missing \"$type\" for an abstract class");
}

void FailTagAsKey(Context& c) {
    c.Fail("\"$type\" is no key for an entry of a tagged document: it names a type");
}

namespace {

// Copies the whole value into a tree that no longer depends on the document. It calls itself once
// per nesting level, which the parser's depth limit keeps bounded.
boost::json::value ToBoostValue(const Value& v) {
    switch (v.GetKind()) {
        case Value::Kind::Null:
            return nullptr;
        case Value::Kind::Bool:
            return v.GetBool();
        case Value::Kind::Int64:
            return v.GetInt64();
        case Value::Kind::Uint64:
            return v.GetUint64();
        case Value::Kind::Double:
            return v.GetDouble();
        case Value::Kind::String:
            return boost::json::string_view(v.GetString());
        case Value::Kind::Array: {
            boost::json::array a;
            a.reserve(v.Size());
            for (const Value element : v.Elements())
                a.push_back(ToBoostValue(element));
            return a;
        }
        case Value::Kind::Object: {
            boost::json::object o;
            // The count includes repeated keys, so it may reserve a little more than the object
            // ends up holding.
            o.reserve(v.Size());
            for (const Value::Member member : v.Members())
                o.insert_or_assign(member.key, ToBoostValue(member.value));  // the last of a repeated key
            return o;
        }
    }
    return nullptr;
}

}  // namespace

void AssignBoostValue(const Value& v, boost::json::value& out) {
    // The tree is complete before out is touched, so an exception while it is being built leaves
    // out as it was.
    out = ToBoostValue(v);
}

}  // namespace detail
}  // namespace Engine::Json
