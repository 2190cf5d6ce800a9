#pragma once
// BaseGuiController: what every stacking GUI controller shares: the root its items are created under, the
// sorting layer of their canvases, the interface camera and the list of items on screen.
#include <string>
#include <utility>
#include <vector>

namespace engine::ui {
class UiNode;
}

namespace game {

class CameraProvider;

/// `TGuiItem` is the item interface (with Order), `TType` the item kind.
template <class TGuiItem, class TType> class BaseGuiController {
public:
    virtual ~BaseGuiController() = default;

    /// Learns the interface camera.
    virtual void Initialize(CameraProvider* uiCamera) { _uiCamera = uiCamera; }
    /// Forgets the interface camera.
    virtual void Deinitialize() { _uiCamera = nullptr; }

protected:
    /// `rootTransform` must outlive the controller.
    BaseGuiController(engine::ui::UiNode& rootTransform, std::string defaultSortingLayerName)
        : rootTransform(rootTransform), defaultSortingLayerName(std::move(defaultSortingLayerName)) {}

    /// Sorting-order step between two stacked items.
    [[nodiscard]] virtual int DeltaBetweenLayers() const = 0;
    [[nodiscard]] CameraProvider* UiCamera() const { return _uiCamera; }

    /// Orders 0, Δ, 2Δ, ... in creation order: a later item draws above the earlier ones.
    void RecalculateOrders() {
        for (std::size_t i = 0; i < showedItems.size(); ++i)
            showedItems[i]->SetOrder(static_cast<int>(i) * DeltaBetweenLayers());
    }

    engine::ui::UiNode& rootTransform;
    std::string defaultSortingLayerName;
    /// Items created and not yet hidden, in creation order.
    std::vector<TGuiItem*> showedItems;

private:
    CameraProvider* _uiCamera = nullptr;
};

} // namespace game
