/*
 * Turns view templates into live views. A key is looked up in the template map, or replaced by a
 * makeshift template when unknown; build then picks the view class from the template's kind, and
 * the finished view is handed to the parent node, which owns it from then on. Callers get only a
 * reference. All views receive the one scheduler the library was constructed with.
 */
#include "game/core/elements/view_template_library.h"

#include "game/components/enums.h"
#include "game/core/elements/boat_element_view.h"
#include "game/core/elements/boat_slot_controller.h"
#include "game/core/elements/booster_view_controller.h"
#include "game/core/elements/cat_element_view.h"
#include "game/core/elements/dog_element_view.h"
#include "game/core/elements/parrot_element_view.h"

#include <memory>
#include <utility>

namespace game {
namespace {

// Serves the pet classes, which share a constructor shape and SetClip. Clips are set only for
// states that name one, with the array index cast to PetState, so the order of stateClips must
// follow the enum's values.
template <class PetView>
std::unique_ptr<BaseElementView> buildPet(const ViewTemplate& t, std::string name, engine::tasks::Scheduler& s) {
    auto view = std::make_unique<PetView>(std::move(name), &s, t.sprite, t.spriteSize);
    for (std::size_t i = 0; i < kPetStateCount; ++i)
        if (!t.stateClips[i].empty())
            view->SetClip(static_cast<PetState>(i), t.stateClips[i]);
    return view;
}

std::unique_ptr<BaseElementView> buildBoat(const ViewTemplate& t, std::string name, engine::tasks::Scheduler& s) {
    BoatViewLook look;
    look.hullSprite = t.sprite;
    look.hullSize = t.spriteSize;
    look.fightEffect = t.fightEffect;
    look.positiveEffect = t.positiveEffect;
    auto boat = std::make_unique<BoatElementView>(std::move(name), &s, look);
    // Seats in a row across the boat, centred on it.
    const float first = -0.5f * t.slotSpacing * static_cast<float>(t.slotCount > 0 ? t.slotCount - 1 : 0);
    // With 5 slots spaced 0.5 apart, first is -0.5 * 0.5 * 4 = -1, and the seats land at x = -1,
    // -0.5, 0, 0.5 and 1. The test for zero slots above keeps the unsigned slotCount - 1 from
    // wrapping round to a huge number.
    for (std::size_t i = 0; i < t.slotCount; ++i)
        boat->BoatSlotController().AddSlot({first + t.slotSpacing * static_cast<float>(i), 0.0f, 0.0f},
                                           t.slotSprite);
    return boat;
}

std::unique_ptr<BaseElementView> build(const ViewTemplate& t, std::string name, engine::tasks::Scheduler& s) {
    switch (t.kind) {
    case ViewKind::Cat:
        return buildPet<CatElementView>(t, std::move(name), s);
    case ViewKind::Dog:
        return buildPet<DogElementView>(t, std::move(name), s);
    case ViewKind::Parrot:
        return buildPet<ParrotElementView>(t, std::move(name), s);
    case ViewKind::Booster:
        return std::make_unique<BoosterViewController>(std::move(name), &s, t.sprite, t.spriteSize);
    case ViewKind::Boat:
        return buildBoat(t, std::move(name), s);
    // Leaves the switch for the shared return below, so a kind outside the enumerators also ends
    // up as a plain pet view.
    case ViewKind::Pet:
        break;
    }
    return buildPet<PetElementView>(t, std::move(name), s);
}

} // namespace

ViewTemplateLibrary::ViewTemplateLibrary(engine::tasks::Scheduler& scheduler) : m_scheduler(&scheduler) {}

std::shared_ptr<ViewTemplateLibrary> ViewTemplateLibrary::CreateDefault(engine::tasks::Scheduler& scheduler) {
    auto library = std::make_shared<ViewTemplateLibrary>(scheduler);
    struct Entry {
        const char* key;
        ViewKind kind;
        const char* sprite;
        float size;
    };
    // One size serves both sides of the sprite, so a booster becomes 0.8 by 0.8. The boat is
    // registered separately below because its hull is not square and it needs seats.
    constexpr Entry entries[] = {
        {"Cat", ViewKind::Cat, "cat", 1.0f},
        {"Cat_PIRATE", ViewKind::Cat, "black_cat", 1.0f},
        {"Dog", ViewKind::Dog, "dog", 1.0f},
        {"Hamster", ViewKind::Pet, "hamster", 1.0f},
        {"Raccoon", ViewKind::Pet, "raccoon", 1.0f},
        {"Piggy", ViewKind::Pet, "pig", 1.0f},
        {"Panda", ViewKind::Pet, "panda", 1.0f},
        {"Parrot", ViewKind::Parrot, "parrot", 1.0f},
        {"HEALTH", ViewKind::Booster, "booster_health", 0.8f},
        {"FLASH", ViewKind::Booster, "booster_flash", 0.8f},
        {"MAGNET", ViewKind::Booster, "booster_magnet", 0.8f},
        {"ARMOR", ViewKind::Booster, "booster_armor", 0.8f},
        {"TIME_DELATION", ViewKind::Booster, "booster_time", 0.8f},
    };
    for (const auto& e : entries) {
        ViewTemplate t;
        t.kind = e.kind;
        t.sprite = e.sprite;
        t.spriteSize = {e.size, e.size};
        library->Register(e.key, std::move(t));
    }
    ViewTemplate boat;
    boat.kind = ViewKind::Boat;
    boat.sprite = "boat";
    boat.spriteSize = {1.6f, 1.0f};
    boat.slotCount = kDefaultBoatSlots;
    library->Register(kBoatKey, std::move(boat));
    return library;
}

// Replacing assigns into the existing map entry, so a pointer obtained earlier from Find stays
// valid but then shows the new template.
void ViewTemplateLibrary::Register(std::string key, ViewTemplate viewTemplate) {
    m_templates.insert_or_assign(std::move(key), std::move(viewTemplate));
}

const ViewTemplate* ViewTemplateLibrary::Find(std::string_view key) const {
    const auto it = m_templates.find(key);
    return it == m_templates.end() ? nullptr : &it->second;
}

BaseElementView& ViewTemplateLibrary::Instantiate(std::string_view key, engine::core::Node& parent,
                                                  ViewKind fallback) const {
    if (const ViewTemplate* t = Find(key))
        return Instantiate(*t, std::string(key), parent);
    // The makeshift template is not registered: the same key takes this path again until someone
    // registers it. It keeps the 1 by 1 default size, and a boat needs its seat count set here
    // because a template starts with none.
    ViewTemplate guess;
    guess.kind = fallback;
    guess.sprite = std::string(key);
    if (fallback == ViewKind::Boat)
        guess.slotCount = kDefaultBoatSlots;
    return Instantiate(guess, std::string(key), parent);
}

BaseElementView& ViewTemplateLibrary::Instantiate(const ViewTemplate& viewTemplate, std::string name,
                                                  engine::core::Node& parent) const {
    std::unique_ptr<BaseElementView> view = build(viewTemplate, std::move(name), *m_scheduler);
    // Taken before the move, since the unique_ptr is empty afterwards; the view itself stays at
    // the same address.
    BaseElementView& ref = *view;
    parent.addChild(std::move(view));
    return ref;
}

} // namespace game
