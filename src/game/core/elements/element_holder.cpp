/*
 * Builds the scene nodes and bounds data that the game places its views in. The constructor
 * validates the bounds, fills missing curves, creates the nodes and sizes the box. Raw pointers
 * then refer to nodes owned by the tree.
 */
#include "game/core/elements/element_holder.h"

#include "engine/core/node.h"
#include "game/core/elements/wall_controller.h"

#include <stdexcept>

namespace game {
namespace {

constexpr float kCurveMaxScale = 4.0f;

} // namespace

ElementHolder::ElementHolder(const ElementHolderSettings& settings, engine::core::Node* parent) : m_settings(settings) {
    // Negated comparisons also reject NaN bounds, before any node exists.
    if (!(settings.leftX < settings.rightX) || !(settings.bottomZ < settings.topZ))
        throw std::invalid_argument("ElementHolder: the bounds need leftX < rightX and bottomZ < topZ");
    const float width = settings.rightX - settings.leftX;
    const float depth = settings.topZ - settings.bottomZ;
    // With width 10 the default line ends at (4, 40), so scale 1.5 gives 15.
    if (m_settings.xScaleCurve.Keys().empty())
        m_settings.xScaleCurve = AnimationCurve::Linear(0.0f, 0.0f, kCurveMaxScale, width * kCurveMaxScale);
    if (m_settings.yScaleCurve.Keys().empty())
        m_settings.yScaleCurve = AnimationCurve::Linear(0.0f, 0.0f, kCurveMaxScale, depth * kCurveMaxScale);

    // m_ownRoot stays empty under a parent, so the nodes then live as long as the parent keeps
    // them.
    if (parent) {
        m_root = &parent->emplaceChild<engine::core::Node>("ElementHolder");
    } else {
        m_ownRoot = std::make_unique<engine::core::Node>("ElementHolder");
        m_root = m_ownRoot.get();
    }
    m_playerPosition = &m_root->emplaceChild<engine::core::Node>("PlayerPosition");
    m_playerPosition->position = settings.playerPosition;
    m_wallController = &m_root->emplaceChild<game::WallController>();
    m_wallController->BuildBox(settings.leftX, settings.rightX, settings.bottomZ, settings.topZ,
                               settings.wallThickness);
    m_boxCollider.center = {(settings.leftX + settings.rightX) * 0.5f, 0.0f, (settings.bottomZ + settings.topZ) * 0.5f};
    m_boxCollider.size = {width, 15.0f, depth};
}

// Defined here because unique_ptr needs the complete Node type to delete it.
ElementHolder::~ElementHolder() = default;

} // namespace game
