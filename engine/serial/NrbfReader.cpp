/*
 * Walks a .NET binary formatter stream record by record, checking its structure and keeping the
 * kind of each object by id, the strings, and the members of the root if it is a class. Other
 * classes and array items are parsed only to get past them and to register the objects inside
 * them. ValueRecord picks the reader for a record, and Class and Array call it again for their
 * contents, so nesting in the stream becomes recursion here. A malformed stream throws a Fault,
 * which ParseStream turns into a message and, if asked, a partial graph.
 */
#include "engine/serial/NrbfReader.hpp"

#include <cstring>
#include <new>
#include <unordered_set>

namespace engine::nrbf {
namespace {

// Thrown inside the parser only; ParseStream turns it into its error message.
struct Fault {
    std::string message;
};

// How each member of a class is stored: a primitive declared in the class record is raw bytes;
// everything else (and every member of a class without types) is a record of its own.
struct MemberKind {
    bool raw = false;
    PrimitiveType primitive = PrimitiveType::Null;
    bool mayBePrimitiveRecord = true;  // untyped or Object members may hold a boxed primitive
};

// What a class record declares, kept so that later ClassWithId records can reuse it. names and
// kinds run in parallel, one entry per member; a class without type information keeps the default
// kinds, which make each member a record.
struct ClassLayout {
    std::string name;
    std::vector<std::string> names;
    std::vector<MemberKind> kinds;
};

// 0 means the length depends on the bytes themselves, and tells callers to parse value by value
// instead of multiplying.
int FixedSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        default: return 0;  // Char (UTF-8, 1 to 4 bytes) and Decimal (a string)
    }
}

bool IsValuePrimitive(std::uint8_t code) {
    return code >= 1 && code <= 16 && code != 4;  // 4 is unused; Null and String carry no value
}

class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    // Reads the header, then top-level records up to the end record. These are read with no place
    // for a null run, which makes ValueRecord refuse references, null runs and boxed primitives at
    // this level.
    Graph Run() {
        if (U8() != std::uint8_t(RecordType::SerializedStreamHeader))
            Fail(0, "the stream does not start with a serialization header");
        m_graph.rootId = I32();
        I32();  // header id: only remote calls use it
        const std::int32_t major = I32(), minor = I32();
        // Byte 9 is where the major version starts: one byte of record type, then two ids of four
        // bytes each.
        if (major != MAJOR_VERSION || minor != MINOR_VERSION)
            Fail(9, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        for (;;) {
            const std::size_t at = m_pos;
            const auto type = static_cast<RecordType>(U8());
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::BinaryLibrary) {
                Library();
                continue;
            }
            const Value value = ValueRecord(type, at, 0, nullptr);
            if (value.kind != Value::Kind::Object) Fail(at, "record " + Name(type) + " outside an object");
        }
        // The header only names the root, which may come anywhere in the stream, so this can be
        // checked only at the end. A root that is a string or an array passes too, but leaves
        // m_graph.root empty.
        if (m_graph.objects.find(m_graph.rootId) == m_graph.objects.end())
            Fail(m_pos, "the root object " + std::to_string(m_graph.rootId) + " is not in the stream");
        return std::move(m_graph);
    }

private:
    [[noreturn]] void Fail(std::size_t at, const std::string& what) {
        throw Fault{"at byte " + std::to_string(at) + ": " + what};
    }

    static std::string Name(RecordType type) { return "type " + std::to_string(int(type)); }

    // Each advance of m_pos is checked against this first, so m_pos never passes the end and the
    // subtraction cannot wrap.
    std::size_t Left() const { return m_bytes.size() - m_pos; }

    void Need(std::size_t count, const char* what) {
        if (count > Left())
            Fail(m_pos, std::string("stream ends inside ") + what + " (needs " + std::to_string(count) +
                            " bytes, has " + std::to_string(Left()) + ")");
    }

    void Skip(std::size_t count, const char* what) {
        Need(count, what);
        m_pos += count;
    }

    // size is at most 8 bytes.
    std::uint64_t Little(int size, const char* what) {
        Need(size, what);
        std::uint64_t value = 0;
        // Shifting byte by byte gives the same result on any host byte order: 2A 01 00 00 becomes
        // 0x12A, which is 298.
        for (int i = 0; i < size; ++i) value |= std::uint64_t(m_bytes[m_pos + i]) << (8 * i);
        m_pos += size;
        return value;
    }
    std::uint8_t U8(const char* what = "a record") { return std::uint8_t(Little(1, what)); }
    std::int32_t I32(const char* what = "a record") { return std::int32_t(std::uint32_t(Little(4, what))); }

    // A count that must be at least 0 and, at minBytesEach per item, fit in what is left.
    std::size_t Count(const char* what, std::size_t minBytesEach) {
        const std::size_t at = m_pos;
        const std::int32_t count = I32(what);
        if (count < 0) Fail(at, std::string(what) + " " + std::to_string(count) + " is negative");
        // Dividing avoids an overflow that multiplying could cause. The test comes before callers
        // reserve memory, so a count of 1000 one-byte items with 40 bytes left fails without
        // allocating anything.
        if (minBytesEach > 0 && std::size_t(count) > Left() / minBytesEach)
            Fail(at, std::string(what) + " " + std::to_string(count) + " exceeds the " +
                         std::to_string(Left()) + " bytes left");
        return std::size_t(count);
    }

    std::string String(const char* what) {
        const std::size_t at = m_pos;
        std::uint32_t length = 0;
        // Seven bits a byte, at most five bytes: the fifth carries the top 3 of the 31 bits.
        for (int i = 0;; ++i) {
            const std::uint8_t byte = U8(what);
            // Four bytes have given 28 bits, so the fifth may add three. A value above 7 would
            // either pass 31 bits or carry the continuation bit, so the loop never reaches a sixth
            // byte.
            if (i == 4 && byte > 0x07) Fail(at, std::string("length of ") + what + " exceeds 2^31 - 1");
            // The low group comes first: AC 02 gives 0x2C, then 2 << 7, together 300.
            length |= std::uint32_t(byte & 0x7F) << (7 * i);
            if ((byte & 0x80) == 0) break;
        }
        if (length > Left())
            Fail(at, std::string("length ") + std::to_string(length) + " of " + what + " exceeds the " +
                         std::to_string(Left()) + " bytes left");
        std::string_view text(reinterpret_cast<const char*>(m_bytes.data() + m_pos), length);
        m_pos += length;
        return RepairUtf8(text);
    }

    void Library() {
        const std::size_t at = m_pos;
        const std::int32_t id = I32("a library record");
        // The name is read only to get past it; class records refer to a library by its id.
        String("a library name");
        if (!m_libraries.insert(id).second) Fail(at, "library " + std::to_string(id) + " declared twice");
    }

    void CheckLibrary(std::size_t at, std::int32_t id) {
        if (m_libraries.count(id) == 0) Fail(at, "library " + std::to_string(id) + " was not declared");
    }

    // Strings, arrays and classes share one set of ids. Classes and arrays register before their
    // contents are read, so an object nested inside one cannot claim the same id.
    void AddObject(std::size_t at, std::int32_t id, ObjectKind kind) {
        if (!m_graph.objects.emplace(id, kind).second)
            Fail(at, "object id " + std::to_string(id) + " appears twice");
    }

    PrimitiveType PrimitiveCode(const char* what) {
        const std::size_t at = m_pos;
        const std::uint8_t code = U8(what);
        // What passes has a fixed size or is a Decimal or a Char, which the last branch of
        // Primitive relies on.
        if (!IsValuePrimitive(code)) Fail(at, "unknown primitive type " + std::to_string(code));
        return PrimitiveType(code);
    }

    // Reads one value without a record type in front. Fixed-size values keep their raw bits, to be
    // interpreted by `primitive`; a Decimal or a Char is only moved past and leaves `bits` unset.
    Value Primitive(PrimitiveType type) {
        Value value;
        value.kind = Value::Kind::Primitive;
        value.primitive = type;
        if (const int size = FixedSize(type)) {
            value.bits = Little(size, "a primitive value");
        } else if (type == PrimitiveType::Decimal) {
            String("a decimal");
        } else {  // Char: one UTF-8 sequence
            const std::size_t at = m_pos;
            const std::uint8_t lead = U8("a char");
            // The lead byte tells how many bytes follow: 0xE2 means two more. A continuation byte
            // such as 0x82 matches no pattern and gives -1.
            const int more = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2
                             : (lead & 0xF8) == 0xF0 ? 3 : -1;
            if (more < 0) Fail(at, "a char does not start with a UTF-8 lead byte");
            Need(more, "a char");
            m_pos += more;
        }
        return value;
    }

    ClassLayout ClassInfo(std::int32_t* id) {
        ClassLayout layout;
        *id = I32("a class record");
        layout.name = String("a class name");
        // Each name takes at least its one length byte, which bounds the count by the bytes left.
        const std::size_t count = Count("member count", 1);
        layout.names.reserve(count);
        for (std::size_t i = 0; i < count; ++i) layout.names.push_back(String("a member name"));
        layout.kinds.resize(count);
        return layout;
    }

    void MemberTypes(ClassLayout& layout) {
        // The stream lists the type codes of all members first and the extra details after them in
        // the same order, hence two passes. Codes 0, 1, 3 are followed by a primitive code for the
        // first member, nothing for the second and a class name for the third.
        std::vector<BinaryType> types(layout.kinds.size());
        for (BinaryType& type : types) {
            const std::size_t at = m_pos;
            const std::uint8_t code = U8("member types");
            if (code > std::uint8_t(BinaryType::PrimitiveArray))
                Fail(at, "unknown member type " + std::to_string(code));
            type = BinaryType(code);
        }
        for (std::size_t i = 0; i < types.size(); ++i) {
            MemberKind& kind = layout.kinds[i];
            kind.mayBePrimitiveRecord = types[i] == BinaryType::Object;
            switch (types[i]) {
                case BinaryType::Primitive:
                    kind.raw = true;
                    kind.primitive = PrimitiveCode("member types");
                    break;
                // Read only to get past it: the array record itself states its element type again.
                case BinaryType::PrimitiveArray: PrimitiveCode("member types"); break;
                case BinaryType::SystemClass: String("a member's class name"); break;
                case BinaryType::Class:
                    String("a member's class name");
                    I32("a member's library id");
                    break;
                default: break;
            }
        }
    }

    // One class record of any of the five kinds; the type byte is already read.
    std::int32_t Class(RecordType type, std::size_t at, int depth) {
        std::int32_t id = 0;
        // Points into m_layouts. Reading the members may add further layouts, but an unordered_map
        // keeps its elements in place when it grows, so the pointer stays good through the loop
        // below.
        const ClassLayout* layout = nullptr;
        if (type == RecordType::ClassWithId) {
            id = I32("a class record");
            const std::int32_t metadataId = I32("a class record");
            // The id looked up is that of the record that declared the class; the id of a
            // ClassWithId record is not itself a key.
            auto found = m_layouts.find(metadataId);
            if (found == m_layouts.end())
                Fail(at, "class record refers to class " + std::to_string(metadataId) + ", not read before");
            layout = &found->second;
        } else {
            ClassLayout read = ClassInfo(&id);
            const bool typed = type == RecordType::ClassWithMembersAndTypes ||
                               type == RecordType::SystemClassWithMembersAndTypes;
            if (typed) MemberTypes(read);
            if (type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers) {
                const std::size_t libraryAt = m_pos;
                CheckLibrary(libraryAt, I32("a class record"));
            }
            auto [slot, fresh] = m_layouts.try_emplace(id, std::move(read));
            if (!fresh) Fail(at, "object id " + std::to_string(id) + " appears twice");
            layout = &slot->second;
        }
        AddObject(at, id, ObjectKind::Class);
        // The stream's size does not bound this work: a class with 10000 untyped members can be
        // repeated by a 9-byte ClassWithId record and a 5-byte null run. The running total over
        // all classes does, and it is checked before any member is read.
        m_memberValues += layout->names.size();
        if (m_memberValues > MAX_MEMBER_VALUES) Fail(at, "the stream holds too many member values");

        const bool keep = id == m_graph.rootId;
        // The root is read into the parser itself, so that a fault part-way leaves what was read.
        ClassMembers unused;
        ClassMembers& members = keep ? m_rootInProgress : unused;
        if (keep) {
            members.className = layout->name;
            members.names = layout->names;
            members.values.reserve(layout->names.size());
            // From here until the last member is read, Partial takes the root from
            // m_rootInProgress.
            m_rootStarted = true;
        }
        std::size_t nulls = 0;  // left of a null run, which covers the next non-raw members
        for (const MemberKind& kind : layout->kinds) {
            Value value;
            if (kind.raw) {
                // A raw member has no record type byte, so no null record can stand for it.
                if (nulls > 0) Fail(m_pos, "a run of nulls covers a primitive member");
                value = Primitive(kind.primitive);
            } else if (nulls > 0) {
                // The member takes no bytes and keeps the default Value. A run of 3 gives its
                // first null to the member that read it and leaves 2 for the next two members.
                --nulls;
            } else {
                const std::size_t valueAt = m_pos;
                value = ValueRecord(RecordType(U8("member values")), valueAt, depth + 1, &nulls);
                if (value.kind == Value::Kind::Primitive && !kind.mayBePrimitiveRecord)
                    Fail(valueAt, "a boxed primitive in a member declared as an object");
                if (nulls > 0) --nulls;  // the run's first null is this value
            }
            // Added one at a time, so after a fault the number of values tells how many members
            // were read. A nested object is kept as its id, not its contents.
            if (keep) members.values.push_back(value);
        }
        if (nulls > 0) Fail(m_pos, "a run of nulls goes past the last member of " + layout->name);
        if (keep) {
            m_rootStarted = false;
            m_graph.root = std::move(members);
        }
        return id;
    }

    // Registers the array and moves past its items. Primitive items lie as raw bytes and are
    // skipped in bulk where their size is fixed; other items are records and are parsed one by
    // one, since they may define objects of their own.
    std::int32_t Array(RecordType type, std::size_t at, int depth) {
        const std::int32_t id = I32("an array record");
        std::size_t length = 0;
        bool raw = false;
        PrimitiveType primitive = PrimitiveType::Null;
        if (type == RecordType::BinaryArray) {
            const std::uint8_t shape = U8("an array record");
            if (shape > std::uint8_t(BinaryArrayType::RectangularOffset))
                Fail(at, "unknown array shape " + std::to_string(shape));
            const std::int32_t rank = I32("an array record");
            if (rank < 1 || rank > 32) Fail(at, "array rank " + std::to_string(rank) + " out of range");
            length = 1;
            for (std::int32_t i = 0; i < rank; ++i) {
                const std::size_t dimension = Count("array length", 0);
                // The limit is tested after each dimension, before the product can grow further:
                // 65536 by 65536 is 2^32 and fails. A dimension of 0 makes the whole array empty.
                length = dimension == 0 || length == 0 ? 0 : length * dimension;
                if (length > std::size_t(INT32_MAX)) Fail(at, "array has more than 2^31 - 1 elements");
            }
            const bool offset = shape >= std::uint8_t(BinaryArrayType::SingleOffset);
            // The offset shapes carry one four-byte lower bound per dimension, which changes
            // nothing about the number of items.
            if (offset) Skip(4 * std::size_t(rank), "array lower bounds");
            const std::size_t typeAt = m_pos;
            const std::uint8_t item = U8("an array record");
            if (item > std::uint8_t(BinaryType::PrimitiveArray))
                Fail(typeAt, "unknown array item type " + std::to_string(item));
            // Both types are followed by a primitive code, but only Primitive items are raw
            // values; the items of a PrimitiveArray are records, each an array, a reference or a
            // null.
            if (item == std::uint8_t(BinaryType::Primitive) || item == std::uint8_t(BinaryType::PrimitiveArray)) {
                primitive = PrimitiveCode("an array record");
                raw = item == std::uint8_t(BinaryType::Primitive);
            } else if (item == std::uint8_t(BinaryType::SystemClass)) {
                String("an array's class name");
            } else if (item == std::uint8_t(BinaryType::Class)) {
                String("an array's class name");
                I32("an array record");
            }
        } else {
            // The length is not held against the bytes left, because a single null run can stand
            // for many items.
            length = Count("array length", 0);
            if (type == RecordType::ArraySinglePrimitive) {
                primitive = PrimitiveCode("an array record");
                raw = true;
            }
        }
        AddObject(at, id, ObjectKind::Array);
        if (raw) {
            if (const int size = FixedSize(primitive)) {
                // With 10 bytes left and 4-byte values the division gives 2, so a length of 3
                // fails, with no product that could overflow.
                if (length > Left() / size)
                    Fail(at, "array of " + std::to_string(length) + " values exceeds the bytes left");
                m_pos += length * size;
            } else {
                // A Char or a Decimal takes at least one byte, so a longer array cannot fit and is
                // refused before the loop.
                if (length > Left()) Fail(at, "array of " + std::to_string(length) + " values exceeds the bytes left");
                for (std::size_t i = 0; i < length; ++i) Primitive(primitive);
            }
            return id;
        }
        // Items are records; a run of nulls stands for many items at once.
        for (std::size_t i = 0; i < length;) {
            std::size_t nulls = 0;
            const std::size_t itemAt = m_pos;
            ValueRecord(RecordType(U8("array items")), itemAt, depth + 1, &nulls);
            const std::size_t covered = nulls > 0 ? nulls : 1;
            // Written as a subtraction so that nothing can overflow: in an array of 4, a run of 3
            // starting at item 2 fails, as only 2 items remain. Each turn also reads at least one
            // byte, so the stream's size limits the loop.
            if (covered > length - i) Fail(itemAt, "a run of nulls goes past the end of the array");
            i += covered;
        }
        return id;
    }

    // A record standing for a value; nulls (when given) receives the length of a null run.
    Value ValueRecord(RecordType type, std::size_t at, int depth, std::size_t* nulls) {
        // Class and Array pass depth + 1 for what they contain, so this bounds the recursion and
        // with it the stack used.
        if (depth > MAX_NESTING) Fail(at, "objects nested deeper than " + std::to_string(MAX_NESTING));
        while (type == RecordType::BinaryLibrary && nulls != nullptr) {  // announces the next record's library
            Library();
            // Errors should point at the record that follows the library, so its position replaces
            // the old one. Libraries at the top level are handled by Run.
            at = m_pos;
            type = RecordType(U8("member values"));
        }
        Value value;
        switch (type) {
            // Leaves the null run at 0, which callers read as one ordinary value.
            case RecordType::ObjectNull: return value;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (nulls == nullptr) Fail(at, "a run of nulls outside an object");
                const std::size_t count =
                    type == RecordType::ObjectNullMultiple256 ? U8("a null run") : Count("null count", 0);
                // Callers take 0 in `nulls` to mean that there was no run, so an empty run would
                // pass for a single value.
                if (count == 0) Fail(at, "a run of zero nulls");
                *nulls = count;
                return value;
            }
            case RecordType::MemberReference:
                if (nulls == nullptr) Fail(at, "a reference outside an object");
                value.kind = Value::Kind::Reference;
                // The target may come later in the stream, so whether the id exists is not checked
                // here.
                value.id = I32("a reference");
                return value;
            case RecordType::MemberPrimitiveTyped:
                if (nulls == nullptr) Fail(at, "a boxed primitive outside an object");
                return Primitive(PrimitiveCode("a boxed primitive"));
            case RecordType::BinaryObjectString: {
                value.kind = Value::Kind::Object;
                value.id = I32("a string record");
                std::string text = String("a string record");
                AddObject(at, value.id, ObjectKind::String);
                // Strings are kept wherever they occur, since the root may hold only a reference
                // to one defined in another object.
                m_graph.strings.emplace(value.id, std::move(text));
                return value;
            }
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                value.kind = Value::Kind::Object;
                value.id = Class(type, at, depth);
                return value;
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                value.kind = Value::Kind::Object;
                value.id = Array(type, at, depth);
                return value;
            case RecordType::MethodCall:
            case RecordType::MethodReturn: Fail(at, "remote call records are not a saved object");
            case RecordType::MessageEnd: Fail(at, "the end record comes before the object is complete");
            default: Fail(at, "unknown record " + Name(type));
        }
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
    Graph m_graph;
    std::unordered_set<std::int32_t> m_libraries;
    std::unordered_map<std::int32_t, ClassLayout> m_layouts;  // by the object id that declared them
    std::size_t m_memberValues = 0;

public:
    // After a fault: the root's members whose values were read before it, and the strings so far.
    Graph Partial() {
        // Moves the contents out of the parser, so it is good for one call, after Run has failed.
        Graph partial;
        partial.rootId = m_graph.rootId;
        partial.strings = std::move(m_graph.strings);
        partial.objects = std::move(m_graph.objects);
        if (m_graph.root) {
            partial.root = std::move(m_graph.root);
        } else if (m_rootStarted) {
            ClassMembers members = std::move(m_rootInProgress);
            // The names were all set at the start, the values one by one. A fault in the third of
            // five members leaves two values, and the names are cut to two to match.
            members.names.resize(members.values.size());
            partial.root = std::move(members);
        }
        return partial;
    }

private:
    ClassMembers m_rootInProgress;  // the root's members while they are being read
    bool m_rootStarted = false;
};

}  // namespace

// Returns the graph, or nullopt with the reason in `error`; both pointers may be null. Running out
// of memory sets only the message and leaves `partial` as it was.
std::optional<Graph> ParseStream(std::span<const std::uint8_t> bytes, std::string* error, Graph* partial) {
    Parser parser(bytes);
    try {
        return parser.Run();
    } catch (const Fault& fault) {
        if (error) *error = fault.message;
        if (partial) *partial = parser.Partial();
    } catch (const std::bad_alloc&) {
        if (error) *error = "out of memory while reading the stream";
    }
    return std::nullopt;
}

// Copies well-formed UTF-8 and puts one U+FFFD in place of each malformed sequence. 41 E2 82 42
// becomes A, U+FFFD, B: the lead byte wants two more, gets one, and both bytes are replaced
// together.
std::string RepairUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char lead = s[i];
        int more = 0;
        // min is the smallest code point that needs this many bytes; a smaller result is an
        // overlong form, such as C0 80 for 0. A byte that matches no lead pattern leaves `more` at
        // 0 and is replaced alone.
        std::uint32_t min = 0, code = 0;
        if (lead < 0x80) { out.push_back(char(lead)); ++i; continue; }
        if ((lead & 0xE0) == 0xC0) { more = 1; min = 0x80; code = lead & 0x1F; }
        else if ((lead & 0xF0) == 0xE0) { more = 2; min = 0x800; code = lead & 0x0F; }
        else if ((lead & 0xF8) == 0xF0) { more = 3; min = 0x10000; code = lead & 0x07; }
        int got = 0;
        if (more > 0) {
            // Stops at the first byte that is not a continuation, so that byte is looked at next
            // as a lead of its own and no good character is swallowed.
            while (got < more && i + 1 + got < n && (s[i + 1 + got] & 0xC0) == 0x80) {
                // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
                code = (code << 6) | (s[i + 1 + got] & 0x3F);
                ++got;
            }
        }
        // Besides a complete sequence, the code point must not be overlong, past the end of
        // Unicode or a surrogate half, none of which is allowed in UTF-8.
        const bool valid = more > 0 && got == more && code >= min && code <= 0x10FFFF &&
                           !(code >= 0xD800 && code <= 0xDFFF);
        if (valid) {
            out.append(bytes.substr(i, 1 + more));
            i += 1 + more;
        } else {
            out.append("\xEF\xBF\xBD");  // U+FFFD for the lead byte and the continuation bytes it took
            i += 1 + got;
        }
    }
    return out;
}

}  // namespace engine::nrbf
