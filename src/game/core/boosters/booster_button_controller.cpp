/*
 * Builds a shop button for one booster, with its icon, a coin and the price, and buys the booster
 * on a click. The constructor lays out the widgets, Construct then fills in the icon and price and
 * connects the purchase, and Update compares the player's gold with the price. The look is changed
 * only when the answer flips, so Update can be called often at little cost.
 */
#include "game/core/boosters/booster_button_controller.h"

#include "engine/ui/widgets.h"
#include "game/core/boosters/booster_data.h"
#include "game/core/boosters/booster_service.h"
#include "game/core/ui/buttons/button.h"

#include <stdexcept>
#include <string>

namespace game {

namespace {

using engine::ui::Anchor;
using engine::ui::Layout;

// Opaque faces, so that the price reads the same over any water: dark on white, and a deep red on the grey of a
// booster the gold does not cover.
constexpr engine::Color kFace{255, 255, 255, 255};
constexpr engine::Color kFaceGreyed{176, 180, 188, 255};
constexpr engine::Color kPrice{40, 60, 90, 255};
constexpr engine::Color kPriceTooHigh{128, 0, 16, 255};
constexpr engine::Color kIconFallback{255, 152, 0, 255};
constexpr float kGreyedIconAlpha = 0.45f;

} // namespace

BoosterButtonController::BoosterButtonController(std::shared_ptr<const BoosterData> boosterData,
                                                 const UiResources& resources,
                                                 std::shared_ptr<engine::tween::TweenManager> tweens,
                                                 std::shared_ptr<ISoundService> soundService)
    : UiNode("BoosterButton"), _boosterData(std::move(boosterData)), m_resources(resources) {
    // Construct and Update read the data without checking it, so a null pointer is refused here.
    if (!_boosterData)
        throw std::invalid_argument("BoosterButtonController needs its booster's data");
    setLayout(Layout::at(Anchor::Center, {}, kSize));
    _button = &emplaceChild<Button>("Button", std::move(tweens));
    _button->setLayout(Layout::stretch());
    _button->SetSoundService(std::move(soundService));
    m_face = &_button->emplaceChild<engine::ui::Image>("Face", kFace);
    m_face->setLayout(Layout::at(Anchor::Center, {}, kSize));
    m_face->setCornerRadius(14.0f);
    // The face has to exist by now, as it is the node handed over for scaling. Icon, coin and
    // price are its children.
    _button->SetScaleOnClick(true, m_face);

    // The icon on top; below it the coin and the price, in type big enough to read on the smallest window.
    _boosterImage = &m_face->emplaceChild<engine::ui::Image>("Icon");
    _boosterImage->setLayout(Layout::at(Anchor::Top, {0.0f, 5.0f}, {40.0f, 40.0f}));
    _boosterImage->setPreserveAspect(true);
    auto& coin = m_face->emplaceChild<engine::ui::Image>("Coin", engine::Color{255, 196, 40, 255});
    coin.setLayout(Layout::at(Anchor::Bottom, {-30.0f, -10.0f}, {20.0f, 20.0f}));
    coin.setPreserveAspect(true);
    // With a sprite, the placeholder gold is replaced by the default colour. Without one, a radius
    // of 10 on the 20 by 20 square makes a round coin.
    if (engine::render::Sprite sprite = m_resources.Sprite("coin"); sprite.valid()) {
        coin.setColor({});
        coin.setSprite(std::move(sprite));
    } else {
        coin.setCornerRadius(10.0f);
    }
    _cost = &m_face->emplaceChild<engine::ui::Text>("Cost", m_resources.font);
    _cost->setLayout(Layout::at(Anchor::Bottom, {14.0f, -3.0f}, {64.0f, 34.0f}));
    _cost->setAlignment(engine::render::TextAlign::Left);
    _cost->setFontSize(28.0f);
    _cost->setColor(kPrice);
}

void BoosterButtonController::Construct(std::shared_ptr<BoosterService> boosterService) {
    m_boosterService = std::move(boosterService);
    if (engine::render::Sprite icon = m_resources.Sprite(_boosterData->icon); icon.valid()) {
        _boosterImage->setSprite(std::move(icon));
    } else {
        _boosterImage->setColor(kIconFallback);
        _boosterImage->setCornerRadius(18.0f);
    }
    _cost->setText(std::to_string(_boosterData->cost));
    // Dropping the earlier subscription lets Construct run again without one click buying twice.
    // With a null service the icon and price are still shown, but clicks buy nothing.
    m_subscriptions.clear();
    if (!m_boosterService)
        return;
    m_subscriptions.add(
        _button->OnClick().subscribe([this](Button*) { m_boosterService->BuyBooster(_boosterData->boosterType); }));
}

void BoosterButtonController::Update(std::optional<std::int32_t> gold) {
    // Gold equal to the price is enough: 50 buys a booster that costs 50. An empty value, meaning
    // no known amount, counts as too little, even for a booster that costs 0.
    const bool affordable = gold && *gold >= _boosterData->cost;
    if (affordable != m_affordable)
        ShowAffordable(affordable);
}

void BoosterButtonController::ShowAffordable(bool affordable) {
    // Storing the new state is what keeps Update from coming back here until the answer changes
    // again. The button's enabled state and the three colour cues are switched together, so a
    // greyed button is also a disabled one.
    m_affordable = affordable;
    _button->SetIsEnabledButton(affordable);
    m_face->setColor(affordable ? kFace : kFaceGreyed);
    _boosterImage->setAlpha(affordable ? 1.0f : kGreyedIconAlpha);
    _cost->setColor(affordable ? kPrice : kPriceTooHigh);
}

} // namespace game
