/*
 * Walks the content a run depends on (pattern tables, model files, the stage animator, icons,
 * sound clips and tuning rows) and reports what would break the run as a DataProblem. Run hands
 * one Checker through the steps in a fixed order and skips the remaining steps once a failure is
 * recorded. The pattern-item step has to come first, because it fills the shared
 * PatternItemDataManager in which the pattern-table steps look up their cells. Models pass through
 * ParseModel, whether they are checked as templates, checked as table cells or measured.
 * ReadObstacleSizes takes the obstacle and ramp sizes from the models themselves, and the last
 * step holds the tuning rows against them.
 */
#include "run/content/RunContentCheck.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <span>
#include <string_view>

#include "data/check/DataCheckContext.hpp"
#include "data/content/CharacterData.hpp"
#include "data/content/CostumeDataFromCSV.hpp"
#include "data/content/InGameConfigData.hpp"
#include "data/content/ContentTypes.hpp"
#include "data/content/ItemDataCSV.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/content/PatternItemDataManager.hpp"
#include "data/content/StageDataCSV.hpp"
#include "data/content/ToyDataFormCSV.hpp"
#include "data/content/VehicleDataFromCSV.hpp"
#include "data/constant/ModelPath.hpp"
#include "data/constant/SpritePath.hpp"
#include "data/table/DataGID.hpp"
#include "data/table/LoadData.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/StrCat.hpp"
#include "engine/resources/ModelFile.hpp"
#include "engine/resources/ModelLibrary.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Sprite.hpp"
#include "run/content/RunContentPaths.hpp"
#include "run/placement/PatternCell.hpp"
#include "run/sound/SoundManager.hpp"
#include "run/track/PlatformDataLoader.hpp"

namespace zib {

namespace {

using engine::StrCat;
using InGameId = DataGID::InGameDataGID;
using GameId = DataGID::GameDataGID;
using Kind = ZibInGameObjectType;

// Table files are named by the number of their id, so renumbering an enum value points the check
// at another file. The path has no extension; the failure messages add ".csv" for the reader.
std::string InGamePath(InGameId id) { return StrCat(LoadData::DATA_DIR_INGAME, static_cast<int32_t>(id)); }
std::string GamePath(GameId id) { return StrCat(LoadData::DATA_DIR_GAME, static_cast<int32_t>(id)); }

// The kinds a runner takes by distance: they must have no colliders.
bool IsPickup(Kind k)
{
    // A kind not listed here counts as no pickup, so a new pickup kind escapes the no-collider
    // rule until it is added.
    switch (k) {
    case Kind::CashItem: case Kind::Coin: case Kind::BigCoin: case Kind::Magnet: case Kind::Jetpack:
    case Kind::Shoes: case Kind::DailyItem: case Kind::GoldPocket: case Kind::STAR: case Kind::RandomBox:
    case Kind::Spring: case Kind::WeeklyItem: case Kind::DoubleScore: case Kind::CatBox: case Kind::CoinSet:
        return true;
    default:
        return false;
    }
}

// The kinds that stand in the runner's way: solid colliders on a kinematic body.
bool IsObstacle(Kind k)
{
    // The ranges rest on the numeric values of the enum, so inserting or reordering kinds shifts
    // what counts as an obstacle. The gaps are deliberate parts of the test: 21 and 23 are
    // obstacles, 22 is not, and 29 and 31 to 38 are left out as well.
    const int v = static_cast<int>(k);
    return (v >= 9 && v <= 21) || (v >= 23 && v <= 28) || v == 30 || v == 39 || v == 40 || (v >= 41 && v <= 44);
}

// Counts over the whole subtree, triggers included: a root with one collider and two children with
// two each gives 5. The flag is only ever raised, so the caller must set it to false first.
int CountColliders(const engine::ModelNode& n, bool* anyTrigger)
{
    int count = static_cast<int>(n.colliders.size());
    for (const auto& c : n.colliders)
        if (c.trigger)
            *anyTrigger = true;
    for (const auto& child : n.children)
        count += CountColliders(child, anyTrigger);
    return count;
}

// Searches depth first and tests a node before its children, so with duplicate names the first one
// in that order wins. The result points into the tree passed in and lives no longer than that
// tree.
const engine::ModelNode* FindNode(const engine::ModelNode& n, std::string_view name)
{
    if (n.name == name)
        return &n;
    for (const auto& child : n.children)
        if (const engine::ModelNode* found = FindNode(child, name))
            return found;
    return nullptr;
}

// Reads one model file as the game loads it (the same parser, and the animator controllers it names through
// the same loader and limits); none with `error` naming it.
std::optional<engine::ModelNode> ParseModel(const std::string& path, std::string* error)
{
    // Three things can fail, in this order: the file is absent, its text does not parse, or a
    // reference in it does not hold. The error string is written only on those paths, so callers
    // read it only after an empty result.
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        *error = StrCat("the model file ", path, ".json is missing");
        return std::nullopt;
    }
    std::string parseError;
    std::optional<engine::ModelNode> root = engine::ModelFile::Parse(*text, path, &parseError);
    if (!root) {
        *error = parseError;
        return std::nullopt;
    }
    if (!engine::ModelLibrary::CheckReferences(*root, path, &parseError)) {
        *error = parseError;
        return std::nullopt;
    }
    return root;
}

// Adds the model checks to the failure record of the context. One instance serves a whole run of
// the checks, so the set of models already seen carries over from table to table.
class Checker : public DataCheckContext {
public:
    // Full paths, folder included, that ModelFileExists has already tried, good or bad. Template
    // neither reads nor fills this set.
    std::set<std::string> checkedModels;

    // A template's model: present, well formed, named after the template.
    const engine::ModelNode* Template(const std::string& path, std::string_view name, const std::string& table, int line,
                                      std::optional<engine::ModelNode>& holder)
    {
        std::string error;
        // The caller's holder owns the parsed tree and the returned pointer points into it, so
        // that pointer is good only until the holder is used for the next model. A null result
        // means Fail has already been called.
        holder = ParseModel(path, &error);
        if (!holder) {
            Fail(table, line, 0, StrCat("template \"", name, "\": ", error));
            return nullptr;
        }
        if (holder->name != name) {
            Fail(table, line, 0, StrCat("the model ", path, " is named \"", holder->name, "\", not \"", name, "\""));
            return nullptr;
        }
        return &*holder;
    }

    // Checks a model named by a table cell: it only has to parse, and its root may have any name,
    // unlike in Template.
    void ModelFileExists(std::string_view folder, const std::string& file, const std::string& table, int line,
                         int column)
    {
        const std::string path = StrCat(folder, file);
        // An empty cell passes as "no model", and testing it first keeps the bare folder out of
        // the set. The insert fails for a path seen before, so a model shared by ten rows is
        // parsed once and a fault in it is reported at the first row that names it.
        if (file.empty() || !checkedModels.insert(path).second)
            return;
        std::string error;
        if (!ParseModel(path, &error))
            Fail(table, line, column, error);
    }
};

void CheckPatternItems(Checker& c)
{
    const std::string path = InGamePath(InGameId::PATTERNITEM_DATA);
    const std::string table = StrCat(path, ".csv (PATTERNITEM_DATA)");
    std::optional<std::string> text = engine::Resources::LoadText(path);
    // Fail returns nothing, so "return c.Fail(...)" records the problem and leaves the step in one
    // statement.
    if (!text)
        return c.Fail(table, 0, 0, "the table is missing");
    PatternItemDataManager& items = PatternItemDataManager::Instance();
    if (TableResult r = items.SetData(*text); !r)
        return c.Fail(table, r.error().line, r.error().column, r.error().message);
    for (const auto& [name, item] : items.PatternItems()) {
        if (item.prefabName.empty())
            continue; // a lane hint that places nothing
        std::optional<engine::ModelNode> holder;
        const engine::ModelNode* root = c.Template(RunContentPaths::InGame(item.prefabName), item.prefabName, table, 0, holder);
        if (!root)
            return;
        bool anyTrigger = false;
        // Colliders of child nodes count too, so one left on a decorative child is enough to fail
        // a pickup.
        const int colliders = CountColliders(*root, &anyTrigger);
        if (IsPickup(item.type) && colliders > 0)
            return c.Fail(table, 0, 0, StrCat("the pickup \"", name, "\" (", item.prefabName,
                                              ") has colliders; pickups are taken by distance and must have none"));
        if (IsObstacle(item.type)) {
            // One trigger anywhere in the model fails an obstacle, even beside solid colliders.
            // With 0 colliders the message says "none", with 2 of which one is a trigger it says
            // "a trigger".
            if (colliders == 0 || anyTrigger)
                return c.Fail(table, 0, 0, StrCat("the obstacle \"", name, "\" (", item.prefabName,
                                                  ") needs solid colliders and has ", colliders == 0 ? "none" : "a trigger"));
            // Only the root's body is looked at; a kinematic body on a child does not satisfy the
            // rule.
            if (!root->rigidbody || !root->rigidbody->kinematic)
                return c.Fail(table, 0, 0, StrCat("the obstacle \"", name, "\" (", item.prefabName,
                                                  ") needs a kinematic body on its root"));
        }
    }
}

// A pattern table as the run reads it (PlatformDataLoader::Parse): every line a row, every row in a pattern,
// every cell naming a pattern item or a bus or raft, and the patterns the run asks for present. A stage
// without its pattern or a challenge class with nothing to draw leaves the game idling on an empty track.
void CheckPatternTable(Checker& c, InGameId id, std::string_view tableName)
{
    const std::string path = InGamePath(id);
    const std::string table = StrCat(path, ".csv (", tableName, ")");
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text)
        return c.Fail(table, 0, 0, "the table is missing");
    PlatformDataLoader::Parsed parsed;
    if (TableResult r = PlatformDataLoader::Parse(*text, parsed); !r)
        return c.Fail(table, r.error().line, r.error().column, r.error().message);
    // The shape of the table is settled before its cells: stray lines, then no pattern at all,
    // then rows left over after the last end. Only the first stray line is reported.
    if (!parsed.linesNoRow.empty())
        return c.Fail(table, parsed.linesNoRow.front(), 0, "the line is no row (a blank row is \",,\")");
    if (parsed.patterns.empty())
        return c.Fail(table, 0, 0, "the table has no pattern (no \"E\" row ends one)");
    if (parsed.rowsAfterLastEnd > 0)
        return c.Fail(table, parsed.firstRowAfterLastEnd, 0,
                      StrCat(parsed.rowsAfterLastEnd, " rows follow the last \"E\" and belong to no pattern"));

    const PatternItemDataManager& items = PatternItemDataManager::Instance();
    for (const auto& [key, pattern] : parsed.patterns)
        for (const PlatformDataLoader::Row& row : pattern.rows)
            for (int lane = 0; lane < 3; ++lane) {
                // Lanes 0 to 2 are reported as columns 1 to 3.
                const std::string& cell = row.path(lane);
                if (PatternCell::NeedsPatternItem(cell) && !items.GetPatternItemData(cell))
                    return c.Fail(table, row.lineNo, lane + 1,
                                  StrCat("the cell \"", cell, "\" has no row in the pattern-item table"));
            }

    // Names must match exactly, so a difference in case or a trailing space counts as a missing
    // pattern.
    auto has = [&](std::string_view name) {
        for (const auto& entry : parsed.patterns)
            if (entry.first == name)
                return true;
        return false;
    };
    if (id == InGameId::PLATFORM_DATA) {
        // Every stage of the stage table, as the lobby numbers them from 0 in table order.
        CSV2Class<StageDataCSV> stageRows;
        std::string stageTable;
        if (!c.Read(GamePath(GameId::STAGE), "STAGE", stageRows, stageTable))
            return;
        const int32_t stages = static_cast<int32_t>(stageRows.All().size());
        // A stage table with 3 rows asks for the patterns of stages 0, 1 and 2. The lower bound of
        // 1 means that even an empty stage table still requires the pattern of stage 0.
        for (int32_t stage = 0; stage < std::max(stages, 1); ++stage)
            if (!has(PlatformDataLoader::StageName(stage)))
                return c.Fail(table, 0, 0,
                              StrCat("the pattern ", PlatformDataLoader::StageName(stage), " is missing (the stage table has ",
                                     stages, " stages)"));
    } else {
        // An unnamed pattern stands in for any class that has none of its own. Without one, a
        // table holding only "Start" and "Easy" fails at "VeryEasy".
        for (std::string_view cls : {"Start", "VeryEasy", "Easy", "Normal", "Hard"})
            if (!has(cls) && !has(""))
                return c.Fail(table, 0, 0,
                              StrCat("no \"", cls, "\" pattern and no unnamed one: the challenge would run on an empty track"));
    }
}

void CheckFixedTemplates(Checker& c)
{
    const std::string table = "the run's fixed templates";
    // One holder is reused for every template, each parse replacing the tree before it. That works
    // because no pointer from one pass is kept for the next.
    std::optional<engine::ModelNode> holder;
    for (std::string_view name : RunContentPaths::kFixedTemplates)
        if (!c.Template(RunContentPaths::InGame(name), name, table, 0, holder))
            return;
    for (std::string_view name : RunContentPaths::kEffects)
        if (!c.Template(RunContentPaths::Effect(name), name, table, 0, holder))
            return;
    for (std::string_view name : RunContentPaths::kFarScenery)
        if (!c.Template(RunContentPaths::Far(name), name, table, 0, holder))
            return;
    for (std::string_view name : RunContentPaths::kRunnerProps)
        if (!c.Template(RunContentPaths::Runner(name), name, table, 0, holder))
            return;
    if (!engine::AnimatorController::Load(RunContentPaths::STAGE_ANIMATOR))
        return c.Fail(table, 0, 0, StrCat("the stage animator ", RunContentPaths::STAGE_ANIMATOR,
                                          " is missing or unreadable (the log says why)"));
    for (std::string_view name : RunContentPaths::kPieces) {
        const engine::ModelNode* root = c.Template(RunContentPaths::Track(name), name, table, 0, holder);
        if (!root)
            return;
        // "Road" may sit at any depth, but the mesh and the collider must both be on that node
        // itself; a collider on one of its children does not count.
        const engine::ModelNode* road = FindNode(*root, "Road");
        if (!road || road->colliders.empty() || !road->mesh)
            return c.Fail(table, 0, 0, StrCat("the piece \"", name, "\" needs a \"Road\" node with a mesh and its collider"));
    }
}

void CheckModelRows(Checker& c)
{
    std::string table;
    CSV2Class<CostumeDataFromCSV> costumes;
    if (!c.Read(GamePath(GameId::COSTUME), "COSTUME", costumes, table))
        return;
    // The loop condition tests Failed, so a bad row ends the pass. Both model cells of a row are
    // tried before that test comes round again.
    for (size_t i = 0; i < costumes.All().size() && !c.Failed(); ++i) {
        const auto& row = costumes.All()[i];
        c.ModelFileExists(ModelPath::CHARACTER, row.PrefabUIModelFile, table, costumes.LineOf(i),
                          costumes.ColumnOf("PrefabUIModelFile"));
        c.ModelFileExists(ModelPath::CHARACTER, row.PrefabGameModelFile, table, costumes.LineOf(i),
                          costumes.ColumnOf("PrefabGameModelFile"));
    }
    CSV2Class<ToyDataFormCSV> toys;
    // Failed is tested before Read, so a failure among the costumes keeps the next table from
    // being opened at all. The later tables follow the same pattern.
    if (c.Failed() || !c.Read(GamePath(GameId::TOY), "TOY", toys, table))
        return;
    for (size_t i = 0; i < toys.All().size() && !c.Failed(); ++i)
        c.ModelFileExists(ModelPath::TOY, toys.All()[i].PrefabGameModelFile, table, toys.LineOf(i),
                          toys.ColumnOf("PrefabGameModelFile"));
    // The box reward display shows an item by its model, named after the item's id name.
    CSV2Class<ItemDataCSV> items;
    if (c.Failed() || !c.Read(GamePath(GameId::ITEM), "ITEM", items, table))
        return;
    for (size_t i = 0; i < items.All().size() && !c.Failed(); ++i) {
        const std::optional<int32_t> id = ItemDataCSV::TryConvertItemId(items.All()[i].ID);
        if (!id)
            continue; // the table pass reports a bad id
        const std::string_view name = ItemPredefinedIdName(*id);
        // The same key names both the model and the icon. An id without a predefined name falls
        // back to its digits, so an unnamed id 900 would look for files called "900".
        const std::string key = name.empty() ? StrCat(*id) : std::string(name);
        c.ModelFileExists(ModelPath::ITEM, key, table, items.LineOf(i), items.ColumnOf("ID"));
        // Its icon, as the resource manager asks for it.
        const std::string icon = StrCat(SpritePath::ITEM_ICON, key);
        // A sprite that did not load is recognised by its width of 0 or less. The icon is not
        // tried once the row's model has failed.
        if (!c.Failed() && engine::Sprite::Load(icon).width() <= 0)
            c.Fail(table, items.LineOf(i), items.ColumnOf("ID"), StrCat("the icon ", icon, " is missing or unreadable"));
    }
    // These names come from a list in the code, not from table rows, so there is no line or column
    // to point at.
    for (const auto& skill : kVehicleSkillTypeNames) {
        const std::string icon = StrCat(SpritePath::VEHICLE_SKILL_ICON_MINI, skill.name);
        if (!c.Failed() && engine::Sprite::Load(icon).width() <= 0)
            c.Fail(table, 0, 0, StrCat("the vehicle-skill icon ", icon, " is missing or unreadable"));
    }
    CSV2Class<VehicleDataFromCSV> vehicles;
    if (c.Failed() || !c.Read(GamePath(GameId::VEHICLE), "VEHICLE", vehicles, table))
        return;
    for (size_t i = 0; i < vehicles.All().size() && !c.Failed(); ++i) {
        const auto& row = vehicles.All()[i];
        c.ModelFileExists(ModelPath::VEHICLE, row.PrefabUIModelFile, table, vehicles.LineOf(i),
                          vehicles.ColumnOf("PrefabUIModelFile"));
        c.ModelFileExists(ModelPath::VEHICLE, row.PrefabGameModelFile, table, vehicles.LineOf(i),
                          vehicles.ColumnOf("PrefabGameModelFile"));
    }
}

void CheckSounds(Checker& c)
{
    const std::string table = "the run's sounds";
    // Returns whether the whole check is still clear of failures, so callers can leave their
    // nested loops on the first false.
    auto clip = [&](const std::string& path) {
        if (!engine::AudioClip::Load(path))
            c.Fail(table, 0, 0, StrCat("the clip ", path, " is missing or unreadable"));
        return !c.Failed();
    };
    // Casting a counter to the enum relies on the effects being numbered from 0 to kEffectCount -
    // 1 without gaps.
    for (int i = 0; i < SoundManager::kEffectCount; ++i)
        if (!clip(SoundManager::EffectClipPath(static_cast<SoundManager::EFFECT>(i))))
            return;
    if (!clip(std::string(RunContentPaths::MUSIC_LOBBY)) || !clip(std::string(RunContentPaths::MUSIC_RUN)))
        return;
    // Each character's voice sets.
    CSV2Class<CharacterData> characters;
    std::string characterTable;
    if (!c.Read(GamePath(GameId::CHARACTER), "CHARACTER", characters, characterTable))
        return;
    // Every character needs the complete set of clips. Takes are numbered from 0, so with two
    // voices per set a set named "Hit" would need "Hit0" and "Hit1".
    for (const CharacterData& row : characters.All()) {
        for (std::string_view set : RunContentPaths::kVoiceSets)
            for (int n = 0; n < RunContentPaths::kVoicesPerSet; ++n)
                if (!clip(RunContentPaths::Voice(row.CharacterID, StrCat(set, n))))
                    return;
        for (std::string_view single : RunContentPaths::kVoiceSingles)
            if (!clip(RunContentPaths::Voice(row.CharacterID, single)))
                return;
    }
}

void CheckTuning(Checker& c)
{
    CSV2Class<InGameConfigData> rows;
    std::string table;
    if (!c.Read(InGamePath(InGameId::CONFING), "CONFING", rows, table))
        return;
    // Without this test an empty table would pass, since the loop below would have no row to
    // object to.
    if (rows.All().empty())
        return c.Fail(table, 0, 0, "the run needs a tuning row");
    std::string error;
    // The sizes are measured once and serve every row, so a change to an obstacle model can make a
    // tuning row fail although the table itself did not change.
    std::optional<ObstacleSizes> sizes = RunContentCheck::ReadObstacleSizes(&error);
    if (!sizes)
        return c.Fail(table, 0, 0, error);
    for (size_t i = 0; i < rows.All().size(); ++i)
        if (std::optional<std::string> problem = TuningCheck::Check(rows.All()[i], *sizes))
            return c.Fail(table, rows.LineOf(i), 0, *problem);
}

// The box collider of a model's root or of a named child, in the model's space
// (the child's own offset added; rotation only for the ramp, read separately).
const engine::ModelCollider* RootBox(const engine::ModelNode& root)
{
    // Looks only at the root's own colliders, skips other shapes and takes the first box in list
    // order. The pointer belongs to the model passed in.
    for (const auto& col : root.colliders)
        if (col.kind == engine::ModelCollider::Kind::Box)
            return &col;
    return nullptr;
}

} // namespace

// Gives all the sizes or none: the first model that cannot be read or measured ends the work, with
// its reason in the error string.
std::optional<ObstacleSizes> RunContentCheck::ReadObstacleSizes(std::string* error)
{
    // Comes before the first model is parsed, here as well as in Run, so the order also holds for
    // a caller that comes straight to this function.
    RunLayers::EnsureRunLayers();
    ObstacleSizes s;
    // The collider returned lies inside the holder's tree. Every call below reuses the same
    // holder, so the sizes of one model must be copied out before the next is asked for.
    auto box = [&](std::string_view name, std::optional<engine::ModelNode>& holder) -> const engine::ModelCollider* {
        holder = ParseModel(RunContentPaths::InGame(name), error);
        if (!holder)
            return nullptr;
        const engine::ModelCollider* col = RootBox(*holder);
        if (!col)
            *error = StrCat("the model ", name, " has no box collider on its root");
        return col;
    };
    std::optional<engine::ModelNode> m;
    const engine::ModelCollider* c = box("JumpObstacle", m);
    if (!c)
        return std::nullopt;
    // Height is the top of the box above the model's origin, not the box's own height: a centre at
    // 0.5 with a size of 1 gives 1, and raising the centre to 0.7 gives 1.2.
    s.hurdleHeight = c->center.y + c->size.y / 2;
    s.hurdleDepth = c->size.z;
    if (!(c = box("SlideObstacle", m)))
        return std::nullopt;
    // The barrier needs both edges: a centre at 1.5 with a size of 1 leaves a gap of 1 below it
    // and puts its top at 2.
    s.barrierBottom = c->center.y - c->size.y / 2;
    s.barrierTop = c->center.y + c->size.y / 2;
    s.barrierDepth = c->size.z;
    if (!(c = box("Climbable_Object", m)))
        return std::nullopt;
    s.wallHeight = c->center.y + c->size.y / 2;
    s.wallLength = c->size.z;
    if (!(c = box("Bus", m)))
        return std::nullopt;
    s.carHeight = c->center.y + c->size.y / 2;
    // The ramp: the top face of the turned box on its "Incline" child.
    m = ParseModel(RunContentPaths::InGame("Slope"), error);
    if (!m)
        return std::nullopt;
    const engine::ModelNode* incline = FindNode(*m, "Incline");
    if (!incline || incline->colliders.empty()) {
        *error = "the model Slope has no \"Incline\" collider";
        return std::nullopt;
    }
    const engine::ModelCollider& ramp = incline->colliders.front();
    // Starting from the infinities lets the first corner set every value, wherever the ramp lies.
    float top = -INFINITY, topZ = 0.0f, zMin = INFINITY, zMax = -INFINITY;
    for (float sx : {-0.5f, 0.5f})
        for (float sz : {-0.5f, 0.5f}) {
            // The y term is fixed at plus half the size, so only the four corners of the upper
            // face are visited, before the box is turned.
            const engine::Vector3 corner(ramp.center.x + sx * ramp.size.x, ramp.center.y + 0.5f * ramp.size.y,
                                         ramp.center.z + sz * ramp.size.z);
            // The corner is turned first and then moved, which gives it in the space of the node's
            // parent.
            const engine::Vector3 p = incline->position + incline->rotation * corner;
            if (p.y > top) {
                top = p.y;
                topZ = p.z;
            }
            zMin = std::min(zMin, p.z);
            zMax = std::max(zMax, p.z);
        }
    // Track objects face the runner (local +z toward it), so the ramp must rise toward -z.
    if (topZ > 0.0f) {
        *error = "the model Slope climbs toward the runner (its high end is at local +z)";
        return std::nullopt;
    }
    // Length is the extent along z, not the distance up the slope. A box of negligible thickness,
    // 10 long, centred on its node and tilted 30 degrees about x, has ends at z of about -4.33 and
    // 4.33 and y of 2.5 and -2.5; with the node raised by 2.5 the height is 5 and the length about
    // 8.66.
    s.rampHeight = top;
    s.rampLength = zMax - zMin;
    return s;
}

std::optional<DataProblem> RunContentCheck::Run()
{
    RunLayers::EnsureRunLayers();
    Checker c;
    CheckPatternItems(c);
    if (!c.Failed())
        CheckPatternTable(c, InGameId::PLATFORM_DATA, "PLATFORM_DATA");
    if (!c.Failed())
        CheckPatternTable(c, InGameId::PLATFORM_CHALLENGE_DATA, "PLATFORM_CHALLENGE_DATA");
    if (!c.Failed())
        CheckFixedTemplates(c);
    if (!c.Failed())
        CheckModelRows(c);
    if (!c.Failed())
        CheckSounds(c);
    if (!c.Failed())
        CheckTuning(c);
    // Empty when no step recorded a failure.
    return c.problem;
}

// Hands over the function itself; each call of it starts with a fresh Checker, so models are
// parsed again and no earlier failure carries over.
void RunContentCheck::Register() { DataCheck::AddCheck(&RunContentCheck::Run); }

} // namespace zib
