/*
 * Turns model text into a tree of plain node structs, refusing the whole file at the first
 * problem. The entry point parses the text into a JSON document, and a parser object then walks it
 * recursively: each node reads its own fields, then its mesh, colliders, body and animator, and
 * last its children. Two counters live in the parser and run across the whole tree, so the caps on
 * nodes and vertices hold for the file rather than for one branch. Errors gather in the shared
 * reader, and since its array lookup returns null both for "absent" and for "bad", the code asks
 * ok() after such lookups.
 */
#include "engine/resources/ModelFile.hpp"

#include <cmath>

#include "engine/core/StrCat.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/resources/JsonReader.hpp"

namespace engine {

namespace {

// Each node level is an object inside a "children" array: two levels of JSON.
constexpr int kMaxDepth = 64;
constexpr size_t kMaxChildren = 1024;
constexpr size_t kMaxColliders = 16;
// Three indices for each of 131072 triangles, so 393216 entries in one mesh.
constexpr size_t kMaxTriangleIndices = 3 * 131072;
constexpr float kMaxSize = 10000.0f;

using Json = JsonReader::Json;

// Holds the counters for one document, so use a new parser for each file. It keeps only a
// reference to the reader, which must outlive it and from which the caller takes the error text.
class ModelParser {
public:
    explicit ModelParser(JsonReader& reader) : r(reader) {}

    bool Root(const Json& doc, ModelNode& out)
    {
        if (!r.OnlyKeys(doc, {"version", "root"}, "top level"))
            return false;
        // An absent version counts as 1, and the range 1..1 refuses any other number.
        int version = 1;
        if (!r.Int(doc, "version", version, "top level", false, 1, 1))
            return false;
        auto it = doc.find("root");
        if (it == doc.end())
            return r.Fail("top level", "\"root\" is missing");
        return Node(*it, "", out);
    }

private:
    // Fills one node and recurses into its children. parentPath is empty only for the root,
    // because empty names are refused and so a parent's path always has text. Recursion can't run
    // deeper than the JSON nesting limit allows, around thirty node levels.
    bool Node(const Json& j, const std::string& parentPath, ModelNode& out)
    {
        // Counted before the node is read, so the node after the last allowed one fails without
        // any more work on it.
        if (++m_nodes > ModelFile::kMaxNodes)
            return r.Fail(parentPath.empty() ? "root" : StrCat("node '", parentPath, "'"),
                          StrCat("the file has more than ", ModelFile::kMaxNodes, " nodes"));
        // Until the name is known, the node can only be described by its parent. Once it is read,
        // the text becomes the full path: a child "Head" under "Cat" is reported as "node
        // 'Cat/Head'".
        std::string where = parentPath.empty() ? "root" : StrCat("a child of '", parentPath, "'");
        // The object check comes first because a key lookup on another type would report a missing
        // name instead of the real problem.
        if (!r.IsObject(j, where) || !r.String(j, "name", out.name, where, true, 128))
            return false;
        if (out.name.empty())
            return r.Fail(where, "has an empty name");
        const std::string path = parentPath.empty() ? out.name : StrCat(parentPath, "/", out.name);
        where = StrCat("node '", path, "'");
        if (!r.OnlyKeys(j, {"name", "position", "rotation", "scale", "active", "layer", "tag", "mesh", "colliders",
                            "rigidbody", "animator", "children"},
                        where) ||
            !r.Vector(j, "position", out.position, where) || !r.Rotation(j, "rotation", out.rotation, where) ||
            !r.Vector(j, "scale", out.scale, where) || !r.Bool(j, "active", out.active, where) ||
            !r.String(j, "tag", out.tag, where, false, 64) || !Layer(j, where, out.layer))
            return false;
        if (out.tag.empty())
            return r.Fail(where, "has an empty tag");
        // The mesh is read before the colliders, whatever the key order in the file, because a
        // collider of kind "mesh" is accepted only if the node has one.
        if (auto it = j.find("mesh"); it != j.end()) {
            out.mesh.emplace();
            if (!Mesh(*it, where, *out.mesh))
                return false;
        }
        if (const Json* list = r.Array(j, "colliders", where, kMaxColliders)) {
            for (size_t i = 0; i < list->size(); ++i) {
                ModelCollider c;
                if (!Collider((*list)[i], StrCat(where, ": colliders[", i, "]"), out.mesh.has_value(), c))
                    return false;
                out.colliders.push_back(c);
            }
        }
        // A "colliders" value of the wrong type or with too many entries gave a null list and
        // skipped the loop. This is where that failure stops the node.
        if (!r.ok())
            return false;
        if (auto it = j.find("rigidbody"); it != j.end()) {
            std::string at = StrCat(where, ": rigidbody");
            // The struct is created with its defaults first, so an empty object {} still gives the
            // node a body, and only the keys present change it.
            out.rigidbody.emplace();
            if (!r.OnlyKeys(*it, {"kinematic", "useGravity", "mass"}, at) ||
                !r.Bool(*it, "kinematic", out.rigidbody->kinematic, at) ||
                !r.Bool(*it, "useGravity", out.rigidbody->useGravity, at) ||
                !r.Float(*it, "mass", out.rigidbody->mass, at, false, 1e-6f, 1e6f))
                return false;
        }
        if (auto it = j.find("animator"); it != j.end()) {
            std::string at = StrCat(where, ": animator");
            out.animator.emplace();
            if (!r.OnlyKeys(*it, {"controller", "lookAt", "unscaledTime"}, at) ||
                !r.String(*it, "controller", out.animator->controller, at, true, 512) ||
                !r.String(*it, "lookAt", out.animator->lookAt, at, false, 128) ||
                !r.Bool(*it, "unscaledTime", out.animator->unscaledTime, at))
                return false;
            // The required flag only demands that the key exists; an empty string passes that read
            // and is refused here.
            if (out.animator->controller.empty())
                return r.Fail(at, "names no controller");
        }
        if (const Json* children = r.Array(j, "children", where, kMaxChildren)) {
            // Sized once before recursing, so the reference each call receives into this vector
            // stays valid. The array lookup has already capped the length at kMaxChildren.
            out.children.resize(children->size());
            for (size_t i = 0; i < children->size(); ++i)
                if (!Node((*children)[i], path, out.children[i]))
                    return false;
        }
        // Returns false if "children" was present but unusable, which the null list alone doesn't
        // show.
        return r.ok();
    }

    // Accepts a layer as a name or a number. An absent key leaves the node's default layer in
    // place.
    bool Layer(const Json& j, const std::string& where, int& out)
    {
        auto it = j.find("layer");
        if (it == j.end())
            return true;
        if (it->is_string()) {
            const std::string& name = it->get_ref<const std::string&>();
            out = LayerMask::NameToLayer(name);
            // A negative result means the name isn't in the table. It has been stored in out by
            // then, which does no harm because a failure discards the whole tree.
            if (out < 0)
                return r.Fail(where, StrCat("layer \"", name, "\" has not been named (the game names its layers "
                                                          "before it loads models)"));
            return true;
        }
        return r.Int(j, "layer", out, where, false, 0, LayerMask::kLayerCount - 1);
    }

    // Reads one colour, either as text for Color::Parse or as an array of three or four channels.
    // It serves both the material colour and the per-vertex list.
    bool ColorValue(const Json& v, const std::string& where, Color& out)
    {
        if (v.is_string()) {
            std::optional<Color> c = Color::Parse(v.get_ref<const std::string&>());
            if (!c)
                return r.Fail(where, StrCat("\"", v.get_ref<const std::string&>(), "\" is not a colour"));
            out = *c;
            return true;
        }
        if (!v.is_array() || (v.size() != 3 && v.size() != 4))
            return r.Fail(where, "a colour is \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] in 0..1");
        // Alpha starts at 1, so [1, 0.5, 0] becomes (1, 0.5, 0, 1), while a fourth entry
        // overwrites it.
        float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!r.Number(v[i], c[i], where))
                return false;
            if (c[i] < 0.0f || c[i] > 1.0f)
                return r.Fail(where, "colour channels lie in 0..1");
        }
        out = Color(c[0], c[1], c[2], c[3]);
        return true;
    }

    // Reads an array of N-number arrays into vectors of type V. The scratch buffer holds three
    // floats and the code builds V from either three or two of them, so N must be 2 or 3.
    template <class V, int N>
    bool Points(const Json& mesh, const char* key, const std::string& where, size_t maxCount, std::vector<V>& out,
                float maxMagnitude = 3.0e38f)
    {
        const Json* list = r.Array(mesh, key, where, maxCount);
        // An absent list is fine and leaves out empty; a malformed one has already recorded an
        // error, so ok() gives the right answer for both.
        if (!list)
            return r.ok();
        out.reserve(list->size());
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& p = (*list)[i];
            std::string at = StrCat(where, ": \"", key, "\"[", i, "]");
            if (!p.is_array() || p.size() != N)
                return r.Fail(at, StrCat("must be ", N, " numbers"));
            V v;
            float f[3] = {0.0f, 0.0f, 0.0f};
            // Each coordinate is checked on its own, so the limit bounds a box around the origin,
            // not a sphere. Writing the test as !(x <= limit) would refuse a NaN too.
            for (size_t k = 0; k < static_cast<size_t>(N); ++k)
                if (!r.Number(p[k], f[k], at))
                    return false;
                else if (!(std::fabs(f[k]) <= maxMagnitude))
                    return r.Fail(at, StrCat("must lie within ", maxMagnitude, " of the origin"));
            if constexpr (N == 3)
                v = V(f[0], f[1], f[2]);
            else
                v = V(f[0], f[1]);
            out.push_back(v);
        }
        return true;
    }

    // Shared by meshes and colliders for their lengths. The lower bound keeps zero and negative
    // values out; an absent key keeps the struct's default.
    bool Size(const Json& j, const char* key, float& out, const std::string& where)
    {
        return r.Float(j, key, out, where, false, 1e-6f, kMaxSize);
    }

    // Reads a mesh in one of two forms, a named primitive with dimensions or inline vertex data,
    // and then the colour and shader that both forms share.
    bool Mesh(const Json& j, const std::string& nodeWhere, ModelMesh& m)
    {
        std::string where = StrCat(nodeWhere, ": mesh");
        if (!r.OnlyKeys(j, {"primitive", "size", "radius", "height", "width", "length", "vertices", "triangles",
                            "colors", "normals", "uv", "color", "shader"},
                        where))
            return false;
        const bool inlined = j.contains("vertices");
        std::string primitive;
        if (!r.String(j, "primitive", primitive, where))
            return false;
        // Both sides are equal in just the two bad cases: vertices together with a primitive (true
        // == true), and neither of them (false == false).
        if (inlined == !primitive.empty())
            return r.Fail(where, "needs either a \"primitive\" or \"vertices\" and \"triangles\"");
        if (!primitive.empty()) {
            if (primitive == "box")
                m.kind = ModelMesh::Kind::Box;
            else if (primitive == "sphere")
                m.kind = ModelMesh::Kind::Sphere;
            else if (primitive == "cylinder")
                m.kind = ModelMesh::Kind::Cylinder;
            else if (primitive == "capsule")
                m.kind = ModelMesh::Kind::Capsule;
            else if (primitive == "plane")
                m.kind = ModelMesh::Kind::Plane;
            else
                return r.Fail(where, StrCat("primitive \"", primitive, "\"; use box, sphere, cylinder, capsule or plane"));
            // Vertex data beside a primitive is refused by name; the general key check above can't
            // catch it, as these keys are valid for the inline form.
            for (const char* key : {"triangles", "colors", "normals", "uv"})
                if (j.contains(key))
                    return r.Fail(where, StrCat("\"", key, "\" belongs to a mesh given by its vertices"));
            if (!r.Vector(j, "size", m.size, where) || !Size(j, "radius", m.radius, where) ||
                !Size(j, "height", m.height, where) || !Size(j, "width", m.width, where) ||
                !Size(j, "length", m.length, where))
                return false;
            // Vector checks only that the components are finite numbers, so the range is tested
            // here. A flat box such as [1, 0, 1] is refused.
            for (int i = 0; i < 3; ++i)
                if (!(m.size[i] > 0.0f) || m.size[i] > kMaxSize)
                    return r.Fail(where, StrCat("\"size\" must be positive and at most ", kMaxSize));
        } else {
            m.kind = ModelMesh::Kind::Inline;
            if (!Points<Vector3, 3>(j, "vertices", where, ModelFile::kMaxVerticesPerMesh, m.vertices,
                                    ModelFile::kMaxVertexMagnitude))
                return false;
            // Added up over all inline meshes in the file. Four full meshes of 65536 vertices
            // reach 262144 exactly and pass; one more vertex fails. The test follows each mesh, so
            // the total overshoots by one mesh at most before parsing stops.
            m_vertices += m.vertices.size();
            if (m_vertices > ModelFile::kMaxVerticesPerFile)
                return r.Fail(where, StrCat("the file has more than ", ModelFile::kMaxVerticesPerFile, " vertices"));
            const Json* tris = r.Array(j, "triangles", where, kMaxTriangleIndices, true);
            if (!tris)
                return false;
            // Seven indices leave a remainder of 1 and fail. An empty list has remainder 0, so it
            // needs its own test.
            if (tris->size() % 3 != 0 || tris->empty())
                return r.Fail(where, "\"triangles\" must hold whole triangles, three indices each");
            m.triangles.reserve(tris->size());
            for (size_t i = 0; i < tris->size(); ++i) {
                const Json& t = (*tris)[i];
                // Accepts both integer forms the library may hold, signed values only from 0 up.
                // -1 and 1.0 are refused.
                if (!t.is_number_unsigned() && !(t.is_number_integer() && t.get_ref<const int64_t&>() >= 0))
                    return r.Fail(where, StrCat("\"triangles\"[", i, "] must be a vertex index"));
                uint64_t index = t.is_number_unsigned() ? t.get_ref<const uint64_t&>()
                                                        : static_cast<uint64_t>(t.get_ref<const int64_t&>());
                // Compared in 64 bits before narrowing: 4294967296 would become 0 as a uint32_t
                // and look valid. With an empty vertex list the first index already fails, so an
                // inline mesh can't end up without vertices.
                if (index >= m.vertices.size())
                    return r.Fail(where, StrCat("\"triangles\"[", i, "] is ", index, ", but there are only ",
                                                m.vertices.size(), " vertices"));
                m.triangles.push_back(static_cast<uint32_t>(index));
            }
            if (const Json* colors = r.Array(j, "colors", where, ModelFile::kMaxVerticesPerMesh)) {
                for (size_t i = 0; i < colors->size(); ++i) {
                    Color c;
                    if (!ColorValue((*colors)[i], StrCat(where, ": \"colors\"[", i, "]"), c))
                        return false;
                    m.colors.push_back(c);
                }
            }
            // ok() comes first because a bad "colors" value only gave a null list above.
            if (!r.ok() || !Points<Vector3, 3>(j, "normals", where, ModelFile::kMaxVerticesPerMesh, m.normals) ||
                !Points<Vector2, 2>(j, "uv", where, ModelFile::kMaxVerticesPerMesh, m.uv))
                return false;
            const size_t n = m.vertices.size();
            // An empty list counts as not given. Otherwise each list must match the vertices one
            // to one, since entries are paired by position.
            if ((!m.colors.empty() && m.colors.size() != n) || (!m.normals.empty() && m.normals.size() != n) ||
                (!m.uv.empty() && m.uv.size() != n))
                return r.Fail(where, "\"colors\", \"normals\" and \"uv\" need one entry per vertex");
        }
        if (auto it = j.find("color"); it != j.end() && !ColorValue(*it, StrCat(where, ": \"color\""), m.color))
            return false;
        if (!r.String(j, "shader", m.shader, where, false, 32))
            return false;
        // Also checks the default, "Lit", which passes. The match is case-sensitive, so "lit" is
        // refused.
        if (m.shader != "Lit" && m.shader != "Unlit")
            return r.Fail(where, StrCat("shader \"", m.shader, "\"; use Lit or Unlit"));
        return true;
    }

    // Reads one collider. The dimensions and direction are checked whatever the kind, so a bad
    // direction on a sphere still fails the file.
    bool Collider(const Json& j, const std::string& where, bool nodeHasMesh, ModelCollider& c)
    {
        if (!r.OnlyKeys(j, {"kind", "center", "size", "radius", "height", "direction", "trigger"}, where))
            return false;
        std::string kind;
        // Matches the struct's default axis, 1, so a collider without the key ends up on y.
        std::string direction = "y";
        if (!r.String(j, "kind", kind, where, true) || !r.Vector(j, "center", c.center, where) ||
            !r.Vector(j, "size", c.size, where) || !Size(j, "radius", c.radius, where) ||
            !Size(j, "height", c.height, where) || !r.String(j, "direction", direction, where) ||
            !r.Bool(j, "trigger", c.trigger, where))
            return false;
        if (kind == "box")
            c.kind = ModelCollider::Kind::Box;
        else if (kind == "sphere")
            c.kind = ModelCollider::Kind::Sphere;
        else if (kind == "capsule")
            c.kind = ModelCollider::Kind::Capsule;
        else if (kind == "mesh")
            c.kind = ModelCollider::Kind::Mesh;
        else
            return r.Fail(where, StrCat("kind \"", kind, "\"; use box, sphere, capsule or mesh"));
        if (c.kind == ModelCollider::Kind::Mesh && !nodeHasMesh)
            return r.Fail(where, "a mesh collider needs a mesh on its node");
        if (direction == "x")
            c.direction = 0;
        else if (direction == "y")
            c.direction = 1;
        else if (direction == "z")
            c.direction = 2;
        else
            return r.Fail(where, StrCat("direction \"", direction, "\"; use x, y or z"));
        // Unlike a mesh size, a zero component is allowed here; only negative or oversized ones
        // fail.
        for (int i = 0; i < 3; ++i)
            if (c.size[i] < 0.0f || c.size[i] > kMaxSize)
                return r.Fail(where, StrCat("\"size\" must lie in 0..", kMaxSize));
        return true;
    }

    JsonReader& r;
    int m_nodes = 0;
    size_t m_vertices = 0;
};

} // namespace

// Returns the whole tree or nothing. The error text is written only on failure, and error may be
// null if the caller doesn't need it.
std::optional<ModelNode> ModelFile::Parse(std::string_view json, std::string_view source, std::string* error)
{
    JsonReader reader(source);
    std::optional<Json> doc = reader.Parse(json, kMaxBytes, kMaxDepth);
    ModelNode root;
    // The short-circuit matters: without a document there is nothing to dereference, and the
    // reader already holds the parse error. A partly filled root is dropped on failure.
    if (!doc || !ModelParser(reader).Root(*doc, root)) {
        if (error)
            *error = reader.error();
        return std::nullopt;
    }
    return root;
}

} // namespace engine
