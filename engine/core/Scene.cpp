/*
 * Holds a scene's objects and takes their behaviours through creation, enabling, starting,
 * per-frame calls and removal. During a build, activation waits until the outermost build ends,
 * and then the whole batch is created before it is enabled. Objects are owned by m_objects; the
 * other lists hold plain pointers, and the behaviour lists stay in attach order so that merges and
 * binary searches work. Remove therefore only queues an object, and CommitRemovals takes the due
 * ones out of the lists before freeing them.
 */
#include "engine/core/Scene.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace {
uint64_t g_nextObjectId = 1;  // creation order across the run, so survivors stay older than newcomers
}

Scene::Scene(Engine& engine, std::string name) : m_engine(engine), m_name(std::move(name)) {}

Scene::~Scene() { Unload(); }

const Time& Scene::GetTime() const { return m_engine.GetTime(); }
Random& Scene::GetRandom() const { return m_engine.GetRandom(); }

// Ids only grow and a new object goes to the end of m_objects, which keeps the id order that
// EraseGoneObjects searches by. Under an inactive parent, or during a build, the object waits for
// a later activation.
GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), g_nextObjectId++));
    GameObject& o = *owned;
    m_objects.push_back(std::move(owned));
    if (parent) {
        o.m_parent = parent;
        parent->m_children.push_back(&o);
    } else {
        m_roots.push_back(&o);
    }
    if (!m_building && (!parent || parent->m_activeInHierarchy)) Activate(o);
    return o;
}

GameObject& Scene::Instantiate(const Template& recipe, Vec3 position, float rotationDegrees, GameObject* parent) {
    // The whole tree is built before any of its behaviours is created, as a copy of a finished object.
    ++m_building;
    GameObject& root = CreateObject(recipe.Name(), parent);
    recipe.Build(root);
    root.SetPosition(position);
    root.SetRotation(rotationDegrees);
    --m_building;
    // Only the outermost build activates. An Instantiate nested in another, or in a scene still
    // being built, leaves its tree to that outer step.
    if (!m_building && (!parent || parent->m_activeInHierarchy)) Activate(root);
    return root;
}

// Gives the behaviour the next number of this scene and appends it, so the lists are in order
// without a sort. AdoptSurvivors calls this for behaviours that may have started elsewhere, so
// m_started decides whether a start is still owed.
void Scene::Attached(Behaviour& b) {
    b.m_attachNumber = ++m_attachCount;
    m_behaviours.push_back(&b);
    b.m_asleep = b.m_unlisted = 0;  // one that comes over from another scene starts awake
    // Its attach number is the highest yet, so the end of each list is its place.
    if (b.m_hooks & HOOK_UPDATE) m_updaters.list.push_back(&b);
    if (b.m_hooks & HOOK_FIXED_STEP) m_fixedSteppers.list.push_back(&b);
    if (b.m_hooks & HOOK_AFTER_UPDATE) m_afterUpdaters.list.push_back(&b);
    if (!b.m_started) {
        m_unstarted.push_back(&b);
        if (b.m_live) m_startsDue = true;
    }
}

Scene::TypeIndex& Scene::IndexFor(const void* key, void* (*cast)(Behaviour*)) const {
    for (auto& index : m_typeIndexes)
        if (index->key == key) return *index;
    auto& index = *m_typeIndexes.emplace_back(std::make_unique<TypeIndex>());
    index.key = key;
    index.cast = cast;
    return index;
}

// Brings an index up to date by casting only the behaviours attached since its last use. With seen
// at 5 and attach numbers 2, 4, 6, 7, the walk back stops at 4, and 6 and 7 are cast.
void Scene::CatchUp(TypeIndex& index) const {
    // m_behaviours is in attach order, so the ones attached since the last look are its tail.
    size_t first = m_behaviours.size();
    while (first > 0 && m_behaviours[first - 1]->m_attachNumber > index.seen) --first;
    for (size_t i = first; i < m_behaviours.size(); ++i)
        if (void* t = index.cast(m_behaviours[i])) index.members.emplace_back(m_behaviours[i], t);
    index.seen = m_attachCount;
}

void Scene::RegisterComponent(Behaviour& b) {
    Attached(b);
    GameObject& o = *b.m_object;
    if (m_building || !o.m_activeInHierarchy) return;
    b.m_created = true;
    b.OnCreate();
    // Checked again because OnCreate may have hidden the object, disabled the behaviour or already
    // enabled it through a nested activation.
    if (b.m_enabled && o.m_activeInHierarchy && !b.m_live && !b.m_removed) {
        b.m_live = true;
        m_startsDue = true;
        b.OnEnable();
    }
}

// Marks the subtree active, parents before children, and collects it. An object that is itself
// switched off ends the descent, so what lies below it stays inactive.
void Scene::CollectNewlyActive(GameObject& o, std::vector<GameObject*>& out) {
    if (!o.m_activeSelf || o.m_activeInHierarchy || o.m_removeAt == -2) return;
    o.m_activeInHierarchy = true;
    out.push_back(&o);
    for (auto* c : o.m_children) CollectNewlyActive(*c, out);
}

void Scene::Activate(GameObject& root) {
    std::vector<GameObject*> batch;
    CollectNewlyActive(root, batch);
    ActivateBatch(batch);
}

void Scene::ActivateBatch(const std::vector<GameObject*>& batch) {
    // Creation of the whole batch first, so that enabling sees every sibling created.
    for (auto* o : batch) {
        // By index, since OnCreate may add components to this object. m_created is set before the
        // call, so a nested activation does not create twice.
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Behaviour& b = *o->m_components[i];
            if (b.m_created || b.m_removed) continue;
            b.m_created = true;
            b.OnCreate();
        }
    }
    for (auto* o : batch) {
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Behaviour& b = *o->m_components[i];
            if (!o->m_activeInHierarchy || !b.m_created || !b.m_enabled || b.m_live || b.m_removed) continue;
            b.m_live = true;
            if (!b.m_started) m_startsDue = true;
            b.OnEnable();
        }
    }
}

void Scene::CollectNewlyInactive(GameObject& o, std::vector<GameObject*>& out) {
    if (!o.m_activeInHierarchy) return;
    o.m_activeInHierarchy = false;
    out.push_back(&o);
    for (auto* c : o.m_children) CollectNewlyInactive(*c, out);
}

// The whole subtree is marked inactive before the first OnDisable, so no handler meets a
// half-updated tree. m_live prevents a second OnDisable, and routines are stopped even for a
// behaviour that was not live.
void Scene::Deactivate(GameObject& root) {
    std::vector<GameObject*> batch;
    CollectNewlyInactive(root, batch);
    for (auto* o : batch) {
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Behaviour& b = *o->m_components[i];
            if (b.m_hasRoutines) m_engine.Routines().StopAllOf(b);  // hidden objects' routines end for good
            if (!b.m_live) continue;
            b.m_live = false;
            b.OnDisable();
        }
    }
}

void Scene::SetActive(GameObject& o, bool active) {
    if (o.m_activeSelf == active) return;
    o.m_activeSelf = active;
    if (m_building) return;
    if (active) {
        if (!o.m_parent || o.m_parent->m_activeInHierarchy) Activate(o);
    } else {
        Deactivate(o);
    }
}

void Scene::SetParent(GameObject& o, GameObject* parent) {
    if (o.m_parent == parent || parent == &o) return;
    // Climbs from the new parent to its root. Without this test a cycle could form, and the
    // recursions over m_children would never end.
    for (GameObject* p = parent; p; p = p->m_parent)
        if (p == &o) {
            LogError("set parent: \"" + o.m_name + "\" cannot become a child of its own descendant");
            return;
        }
    auto& from = o.m_parent ? o.m_parent->m_children : m_roots;
    from.erase(std::remove(from.begin(), from.end(), &o), from.end());
    o.m_parent = parent;
    o.TransformChanged();
    auto& to = parent ? parent->m_children : m_roots;
    // An object that takes children while the game runs (arrows sticking into a raider, several in
    // one step) gets room for a few at once instead of growing by 1, 2, 4, 8 on its first ones.
    if (to.size() == to.capacity()) to.reserve(std::max<size_t>(8, 2 * to.size()));
    to.push_back(&o);
    // Only the moved subtree's chains of parents changed: its components hear it, and nothing
    // looked up elsewhere is disturbed (stuck arrows change parents many times in a volley).
    const auto tell = [](const auto& self, GameObject& g) -> void {
        for (auto& component : g.m_components) component->OnParentsChanged();
        for (auto* c : g.m_children) self(self, *c);
    };
    tell(tell, o);
    if (m_building) return;
    // Activity follows the new chain. An object moved from a hidden parent to a shown one is
    // activated if its own switch is on; the reverse move disables it.
    const bool chainActive = !parent || parent->m_activeInHierarchy;
    if (chainActive && o.m_activeSelf && !o.m_activeInHierarchy) Activate(o);
    if (!chainActive && o.m_activeInHierarchy) Deactivate(o);
}

void Scene::Remove(GameObject& o, double delaySeconds) {
    if (o.m_removeAt == -2) return;  // already gone
    const double at = GetTime().GameTime() + (delaySeconds > 0 ? delaySeconds : 0);
    if (o.m_removeAt >= 0 && o.m_removeAt <= at) return;
    const bool queued = o.m_removeAt >= 0;
    o.m_removeAt = at;
    if (!queued) m_pendingRemoval.push_back(&o);
}

// TakeSurvivors looks for the mark on root objects, so a child is first taken from its parent. Its
// own children go along without a mark.
void Scene::KeepAcrossScenes(GameObject& o) {
    if (o.m_parent) o.SetParent(nullptr, true);
    o.m_surviveSceneChange = true;
}

// For "Camp/Tent/Flag" the roots are matched with "Camp" and FindChild gets "Tent/Flag". When
// several roots share the name, the search goes on to the next one if the child is missing or
// inactive.
GameObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (auto* r : m_roots) {
        if (r->m_name != rootName || !r->m_activeInHierarchy) continue;
        if (slash == std::string_view::npos) return r;
        GameObject* c = r->FindChild(path.substr(slash + 1));
        if (c && c->m_activeInHierarchy) return c;
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (auto& o : m_objects)
        if (o->m_activeInHierarchy && o->m_tag == tag && o->m_removeAt != -2) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : m_objects)
        if (o->m_activeInHierarchy && o->m_tag == tag && o->m_removeAt != -2) out.push_back(o.get());
    return out;
}

void Scene::StartNewBehaviours() {
    // By index: a start may create objects, whose behaviours are appended and may start in this pass.
    if (!m_startsDue) return;
    // Cleared before the loop, so that a behaviour enabled by one of the starts can ask for
    // another pass.
    m_startsDue = false;
    bool any = false;
    for (size_t i = 0; i < m_unstarted.size(); ++i) {
        Behaviour* b = m_unstarted[i];
        if (!b) continue;
        if (b->m_removed) { m_unstarted[i] = nullptr; any = true; continue; }
        if (!b->m_live) continue;
        b->m_started = true;
        m_unstarted[i] = nullptr;
        any = true;
        b->OnStart();
    }
    if (any) m_unstarted.erase(std::remove(m_unstarted.begin(), m_unstarted.end(), nullptr), m_unstarted.end());
}

bool Scene::HookList::AttachedEarlier(const Behaviour* a, const Behaviour* b) {
    return a->m_attachNumber < b->m_attachNumber;
}

// Applies the sleep and wake changes gathered since the last pass. Sorting those that woke and
// merging them in keeps attach order: list 2, 5, 9 with waking 7, 3 becomes 2, 3, 5, 7, 9.
void Scene::HookList::Prepare() {
    if (!waking.empty()) {
        std::sort(waking.begin(), waking.end(), AttachedEarlier);
        const auto middle = static_cast<std::ptrdiff_t>(list.size());
        list.insert(list.end(), waking.begin(), waking.end());
        std::inplace_merge(list.begin(), list.begin() + middle, list.end(), AttachedEarlier);
        waking.clear();
    }
    // Done after the merge, so that one that woke and fell asleep again is taken out as well. The
    // bit in m_unlisted records that this list no longer holds it.
    if (pruneDue) {
        pruneDue = false;
        std::erase_if(list, [this](Behaviour* b) {
            if (!(b->m_asleep & bit)) return false;
            b->m_unlisted |= bit;
            return true;
        });
    }
}

// Makes one pass over a hook's list. The list may hold hidden, unstarted, removed or sleeping
// behaviours, so the state is tested right before each call. The cursor is a member because Relist
// must shift it during a pass.
template <class Fn>
void Scene::HookList::CallEach(Fn&& fn) {
    Prepare();
    // By index, re-reading the size: behaviours added meanwhile are not started yet and are skipped.
    running = true;
    for (cursor = 0; cursor < list.size(); ++cursor) {
        Behaviour* b = list[cursor];
        if (b->m_live && b->m_started && !b->m_removed && !(b->m_asleep & bit)) fn(*b);
    }
    running = false;
}

void Scene::HookList::Drop(const auto& gone) {
    std::erase_if(list, gone);
    std::erase_if(waking, gone);
}

void Scene::HookList::Clear() {
    list.clear();
    waking.clear();
    pruneDue = false;
}

Scene::HookList* Scene::ListOf(uint8_t hook) {
    switch (hook) {
        case HOOK_UPDATE: return &m_updaters;
        case HOOK_FIXED_STEP: return &m_fixedSteppers;
        case HOOK_AFTER_UPDATE: return &m_afterUpdaters;
        default: return nullptr;
    }
}

// Only a flag is set, because a behaviour may fall asleep during the pass over this very list;
// Prepare takes it out before the next one.
void Scene::NoteAsleep(uint8_t hooks) {
    for (uint8_t bit : {HOOK_UPDATE, HOOK_FIXED_STEP, HOOK_AFTER_UPDATE})
        if (hooks & bit) ListOf(bit)->pruneDue = true;
}

void Scene::Relist(Behaviour& b, uint8_t hooks) {
    for (uint8_t bit : {HOOK_UPDATE, HOOK_FIXED_STEP, HOOK_AFTER_UPDATE}) {
        if (!(hooks & bit)) continue;
        HookList& h = *ListOf(bit);
        if (!h.running) {
            h.waking.push_back(&b);
            continue;
        }
        // Back at its place in attach order: behind the cursor its turn has passed (it slept through
        // it), ahead of it the pass still reaches it.
        const auto at = std::lower_bound(h.list.begin(), h.list.end(), &b, HookList::AttachedEarlier);
        const size_t index = static_cast<size_t>(at - h.list.begin());
        h.list.insert(at, &b);
        // With the cursor at 3 and an insert at 2, the behaviour being called moves to 4. The
        // cursor moves with it, or the loop would call it twice.
        if (index <= h.cursor) ++h.cursor;
    }
}

void Scene::CallFixedStep() { m_fixedSteppers.CallEach([](Behaviour& b) { b.OnFixedStep(); }); }
void Scene::CallUpdate() { m_updaters.CallEach([](Behaviour& b) { b.OnUpdate(); }); }
void Scene::CallAfterUpdate() { m_afterUpdaters.CallEach([](Behaviour& b) { b.OnAfterUpdate(); }); }

void Scene::DropFromHookLists(const auto& gone) {
    for (HookList* h : {&m_updaters, &m_fixedSteppers, &m_afterUpdaters}) h->Drop(gone);
}

void Scene::DropFromTypeIndexes(const auto& gone) {
    for (auto& index : m_typeIndexes)
        std::erase_if(index->members, [&](const std::pair<Behaviour*, void*>& m) { return gone(m.first); });
}

// Takes a whole subtree out of play but frees nothing: the objects stay in m_objects until
// CommitRemovals or Unload drops them. Live behaviours of the subtree all get OnDisable first, and
// then those that had been created get OnRemove.
void Scene::RemoveNow(GameObject& o) {
    if (o.m_removeAt == -2) return;
    // The hierarchy version stays: what the subtree's components looked up above them goes with
    // them, and no component outside it has anything of the subtree among its parents.
    if (o.m_activeInHierarchy) Deactivate(o);  // disabling first: colliders end their contacts
    std::vector<GameObject*> subtree{&o};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (auto* c : subtree[i]->m_children) subtree.push_back(c);
    // Marked before any OnRemove, so a Remove or an activation asked for in there leaves these
    // objects alone.
    for (auto* s : subtree) s->m_removeAt = -2;
    m_goneObjects.insert(m_goneObjects.end(), subtree.begin(), subtree.end());
    for (auto* s : subtree) {
        for (size_t i = 0; i < s->m_components.size(); ++i) {
            Behaviour& b = *s->m_components[i];
            if (b.m_removed) continue;
            if (b.m_created) b.OnRemove();
            b.m_removed = true;
            m_goneBehaviours.push_back(&b);
            // After OnRemove, so that calls and routines it set up are ended too.
            if (b.m_hasScheduled) m_engine.Calls().Cancel(b, {});  // one that never did has none
            if (b.m_hasRoutines) m_engine.Routines().StopAllOf(b);
        }
    }
    auto& from = o.m_parent ? o.m_parent->m_children : m_roots;
    from.erase(std::remove(from.begin(), from.end(), &o), from.end());
    o.m_parent = nullptr;
    o.TransformChanged();
}

void Scene::CommitRemovals() {
    if (m_pendingRemoval.empty()) return;
    const double now = GetTime().GameTime() + 1e-9;
    std::vector<GameObject*> due;
    std::vector<GameObject*> later;
    for (auto* o : m_pendingRemoval) {
        if (o->m_removeAt == -2) continue;
        (o->m_removeAt <= now ? due : later).push_back(o);
    }
    if (due.empty()) {
        m_pendingRemoval.swap(later);
        return;
    }
    // The queue is replaced before any OnRemove runs, because a Remove made there appends to it.
    m_pendingRemoval = std::move(later);
    m_goneBehaviours.clear();
    m_goneObjects.clear();
    for (auto* o : due) RemoveNow(*o);  // OnRemove may ask for more removals; they wait for the next frame
    const auto removed = [](Behaviour* b) { return b->m_removed; };
    // The lists are in attach order (objects in creation order), so each one that went is found by a
    // binary search and the lists need not look at every behaviour they hold.
    std::sort(m_goneBehaviours.begin(), m_goneBehaviours.end(), HookList::AttachedEarlier);
    const auto self = [](Behaviour* b) { return b; };
    // m_behaviours should hold every gone behaviour, so a miss there shows that the order cannot
    // be relied on, and all lists are scanned in full. A hook list or index holds only some of
    // them, so a miss there is normal.
    if (EraseGone(m_behaviours, m_goneBehaviours, self, true)) {
        for (HookList* h : {&m_updaters, &m_fixedSteppers, &m_afterUpdaters}) {
            EraseGone(h->list, m_goneBehaviours, self, false);
            std::erase_if(h->waking, removed);
        }
        for (auto& index : m_typeIndexes)
            EraseGone(index->members, m_goneBehaviours, [](const std::pair<Behaviour*, void*>& m) { return m.first; }, false);
    } else {
        m_behaviours.erase(std::remove_if(m_behaviours.begin(), m_behaviours.end(), removed), m_behaviours.end());
        DropFromHookLists(removed);
        DropFromTypeIndexes(removed);
    }
    m_unstarted.erase(std::remove_if(m_unstarted.begin(), m_unstarted.end(), [](Behaviour* b) { return !b || b->m_removed; }),
                      m_unstarted.end());
    // An object queued by an OnRemove may have gone with a later tree of this pass. It must leave
    // the queue before the objects are freed, or the queue would point at freed memory.
    m_pendingRemoval.erase(std::remove_if(m_pendingRemoval.begin(), m_pendingRemoval.end(),
                                          [](GameObject* o) { return o->m_removeAt == -2; }),
                           m_pendingRemoval.end());
    std::sort(m_goneObjects.begin(), m_goneObjects.end(), [](const GameObject* a, const GameObject* b) { return a->m_id < b->m_id; });
    if (!EraseGoneObjects()) {
        m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(),
                                       [](const std::unique_ptr<GameObject>& o) { return o->m_removeAt == -2; }),
                        m_objects.end());
    }
    m_goneBehaviours.clear();
    m_goneObjects.clear();
}

// Erases the behaviours in gone from a list in attach order. Both are sorted, so each search
// starts after the previous hit. All positions are found before anything moves, so a false return
// leaves the list untouched.
template <class Elem, class KeyFn>
bool Scene::EraseGone(std::vector<Elem>& list, const std::vector<Behaviour*>& gone, KeyFn key, bool allThere) {
    std::vector<size_t>& at = m_goneAt;
    at.clear();
    size_t from = 0;
    for (Behaviour* g : gone) {
        const auto it = std::lower_bound(list.begin() + static_cast<std::ptrdiff_t>(from), list.end(), g,
                                         [&](const Elem& e, const Behaviour* b) { return HookList::AttachedEarlier(key(e), b); });
        if (it != list.end() && key(*it) == g) {
            at.push_back(static_cast<size_t>(it - list.begin()));
            from = at.back() + 1;
        } else if (allThere) {
            return false;  // not in attach order after all: the caller looks at every one
        }
    }
    if (at.empty()) return true;
    // Closes the gaps in one sweep. With B and D gone from A B C D E, at holds 1 and 3; C moves to
    // slot 1, E to slot 2, and the size becomes 3.
    size_t write = at[0];
    for (size_t i = 0; i < at.size(); ++i) {
        const size_t end = i + 1 < at.size() ? at[i + 1] : list.size();
        for (size_t read = at[i] + 1; read < end; ++read) list[write++] = std::move(list[read]);
    }
    list.resize(write);
    return true;
}

// The same method for objects, by id. The search must finish before any element moves, because it
// reads the gone objects and the moves can already free some: a pointer moved onto the slot of one
// that went destroys it.
bool Scene::EraseGoneObjects() {
    std::vector<size_t>& at = m_goneAt;
    at.clear();
    size_t from = 0;
    for (GameObject* g : m_goneObjects) {
        const auto it = std::lower_bound(m_objects.begin() + static_cast<std::ptrdiff_t>(from), m_objects.end(), g,
                                         [](const std::unique_ptr<GameObject>& o, const GameObject* x) { return o->m_id < x->m_id; });
        if (it == m_objects.end() || it->get() != g) return false;
        at.push_back(static_cast<size_t>(it - m_objects.begin()));
        from = at.back() + 1;
    }
    if (at.empty()) return true;
    size_t write = at[0];
    for (size_t i = 0; i < at.size(); ++i) {
        const size_t end = i + 1 < at.size() ? at[i + 1] : m_objects.size();
        for (size_t read = at[i] + 1; read < end; ++read) m_objects[write++] = std::move(m_objects[read]);
    }
    m_objects.resize(write);  // frees the objects that went
    return true;
}

void Scene::EndBuild() {
    if (--m_building > 0) return;
    // The whole scene becomes active at once, so that every creation step can find every object
    // of the scene, whatever the order it was built in.
    std::vector<GameObject*> batch;
    const std::vector<GameObject*> roots = m_roots;
    for (GameObject* r : roots) CollectNewlyActive(*r, batch);
    ActivateBatch(batch);
    // A scene grows while it is played (units, raiders, arrows, coins): its lists get room to
    // double now, so that they are not copied to a larger array in the middle of a busy frame.
    m_objects.reserve(2 * m_objects.size());
    m_roots.reserve(2 * m_roots.size());
    m_behaviours.reserve(2 * m_behaviours.size());
    for (HookList* h : {&m_updaters, &m_fixedSteppers, &m_afterUpdaters}) h->list.reserve(2 * h->list.size());
}

// Hands over the marked roots with everything below them, without disabling anything. The result
// is collected by going through m_objects, so it keeps that list's order.
std::vector<std::unique_ptr<GameObject>> Scene::TakeSurvivors() {
    std::vector<GameObject*> moving;
    for (auto* r : m_roots)
        if (r->m_surviveSceneChange && r->m_removeAt != -2) moving.push_back(r);
    for (size_t i = 0; i < moving.size(); ++i)
        for (auto* c : moving[i]->m_children) moving.push_back(c);
    std::vector<std::unique_ptr<GameObject>> out;
    for (auto& o : m_objects)
        if (std::find(moving.begin(), moving.end(), o.get()) != moving.end()) out.push_back(std::move(o));
    m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), nullptr), m_objects.end());
    m_roots.erase(std::remove_if(m_roots.begin(), m_roots.end(), [](GameObject* r) { return r->m_surviveSceneChange; }),
                  m_roots.end());
    auto moved = [&](Behaviour* b) {
        return std::any_of(out.begin(), out.end(), [&](auto& o) { return o.get() == b->m_object; });
    };
    m_behaviours.erase(std::remove_if(m_behaviours.begin(), m_behaviours.end(), moved), m_behaviours.end());
    DropFromHookLists(moved);
    DropFromTypeIndexes(moved);
    m_unstarted.erase(std::remove_if(m_unstarted.begin(), m_unstarted.end(), [&](Behaviour* b) { return !b || moved(b); }),
                      m_unstarted.end());
    m_pendingRemoval.erase(std::remove_if(m_pendingRemoval.begin(), m_pendingRemoval.end(),
                                          [&](GameObject* o) { return o->m_surviveSceneChange; }),
                           m_pendingRemoval.end());
    return out;
}

// Attached gives the survivors new numbers in this scene and lists them anew, while their enabled
// and started states stay as they were. A removal already queued keeps its time.
void Scene::AdoptSurvivors(std::vector<std::unique_ptr<GameObject>> survivors) {
    for (auto& o : survivors) {
        o->m_scene = this;
        if (!o->m_parent) m_roots.push_back(o.get());
        for (auto& c : o->m_components) Attached(*c);
        if (o->m_removeAt >= 0) m_pendingRemoval.push_back(o.get());
        m_objects.push_back(std::move(o));
    }
}

// Removes root by root through RemoveNow, so that behaviours still get OnDisable and OnRemove. The
// front is read anew each time, so roots created by those handlers go too. m_unloading stops a
// handler from entering again.
void Scene::Unload() {
    if (m_unloading) return;
    m_unloading = true;
    m_engine.SetContactsSilent(true);
    while (!m_roots.empty()) RemoveNow(*m_roots.front());
    m_goneBehaviours.clear();
    m_goneObjects.clear();
    m_engine.SetContactsSilent(false);
    // These pointer lists are emptied before m_objects frees what they point to.
    m_behaviours.clear();
    m_typeIndexes.clear();
    m_updaters.Clear();
    m_fixedSteppers.Clear();
    m_afterUpdaters.Clear();
    m_unstarted.clear();
    m_pendingRemoval.clear();
    m_objects.clear();
    m_roots.clear();
    m_unloading = false;
}

}  // namespace engine
