/*
 * Turns a JSON document into checked templates of controllers and tweens, and the templates into
 * live VisualController trees over interface nodes. Reading resolves the named settings first,
 * then the controllers whose strategies refer to them, and last the references between
 * controllers. Errors in the document end the read at the node at fault. Building leans on those
 * checks: it follows child names and settings kinds without testing them again. What only the
 * actual node tree can show, such as a missing node, is collected as text instead, which Build
 * logs and Check returns.
 */
#include "game/core/ui/tweens/ui_tween_configuration.h"

#include "engine/tween/ease.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_node.h"
#include "game/core/ui/tweens/animator_ui_tween.h"
#include "game/core/ui/tweens/i_ui_animator.h"
#include "game/core/ui/tweens/offset_ui_tween.h"
#include "game/core/ui/tweens/opacity_ui_tween.h"
#include "game/core/ui/tweens/scale_ui_tween.h"
#include "game/core/ui/tweens/visual_controller.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <sstream>

namespace game {

namespace {

using TweenKind = UiTweenConfiguration::TweenKind;

// Bounds durations and delays, and the times of curve keys on both sides of 0.
constexpr float kMaxSeconds = 60.0f;
// Bounds curve values too, from -10 to 10, which leaves room for curves that overshoot.
constexpr float kMaxScale = 10.0f;
constexpr float kMaxOffset = 10000.0f;
// A named ease becomes a curve of this many straight pieces.
constexpr int kEaseSamples = 32;
// What a show state leaves on screen must be there for the player to see and tap: at least a quarter of its size
// and a quarter opaque. (A popup shown at scale 0 can be neither seen nor tapped, and the game waits on it.)
constexpr float kMinShownScale = 0.25f;
constexpr float kMinShownOpacity = 0.25f;
// How far from 1 a curve's end may be and still count as reaching its target.
constexpr float kCurveEndTolerance = 1e-3f;

// Names must match exactly. An unknown one gives nullopt, and the caller reports it, since only
// the caller has the node to point at.
std::optional<TweenKind> kindFromName(std::string_view name) {
    if (name == "scale")
        return TweenKind::Scale;
    if (name == "opacity")
        return TweenKind::Opacity;
    if (name == "offset")
        return TweenKind::Offset;
    if (name == "animator")
        return TweenKind::Animator;
    return std::nullopt;
}

/// A curve: the name of an ease ("OutBack"), or keys [[time, value], ...].
AnimationCurve readCurve(const JsonNode& node) {
    if (node.isString()) {
        const std::string name = node.asName();
        const auto ease = engine::tween::easeFromName(name);
        if (!ease)
            node.fail("unknown ease \"" + name + "\"");
        std::vector<AnimationCurve::Key> keys;
        // The bound is inclusive: 33 keys for 32 pieces, at 0, 1/32 and so on up to exactly 1.
        // With one key fewer the samples would stop at 31/32, and the ease's end value would be
        // lost.
        for (int i = 0; i <= kEaseSamples; ++i) {
            const float t = static_cast<float>(i) / kEaseSamples;
            keys.push_back({t, engine::tween::evaluate(*ease, t)});
        }
        return AnimationCurve(std::move(keys));
    }
    std::vector<AnimationCurve::Key> keys;
    for (const JsonNode& key : node.items(1)) {
        const auto pair = key.items(2);
        // Entries with more than two numbers are refused as well, so nothing in a key is dropped
        // without notice.
        if (pair.size() != 2)
            key.fail("expected [time, value]");
        keys.push_back({pair[0].asFloat(-kMaxSeconds, kMaxSeconds), pair[1].asFloat(-kMaxScale, kMaxScale)});
    }
    return AnimationCurve(std::move(keys));
}

engine::Vector2 readVector2(const JsonNode& node) {
    const auto xy = node.items(2);
    if (xy.size() != 2)
        node.fail("expected [x, y]");
    return {xy[0].asFloat(-kMaxOffset, kMaxOffset), xy[1].asFloat(-kMaxOffset, kMaxOffset)};
}

// A missing key gives an empty list, so each list of triggers is optional.
std::vector<std::string> readNames(const JsonNode& node, std::string_view key) {
    std::vector<std::string> names;
    if (const auto list = node.find(key))
        for (const JsonNode& name : list->items())
            names.push_back(name.asName());
    return names;
}

// T stands only where it cannot be deduced, so callers name it; the type of its `value` field then
// fixes what the reader callback must return. A missing key gives an empty list.
template <class T>
std::vector<T> readParams(const JsonNode& node, std::string_view key,
                          const std::function<decltype(T::value)(const JsonNode&)>& value) {
    std::vector<T> params;
    if (const auto list = node.find(key))
        for (const JsonNode& item : list->items()) {
            item.allowOnly({"title", "value"});
            params.push_back({item.at("title").asName(), value(item.at("value"))});
        }
    return params;
}

// Each kind has its own list of allowed keys and its own record type. The record is filled while
// it is mutable and leaves as a pointer to const, because several strategies may share it.
UiTweenConfiguration::Settings readSettings(const JsonNode& node) {
    const JsonNode kindNode = node.at("tween");
    const auto kind = kindFromName(kindNode.asName());
    if (!kind)
        kindNode.fail("unknown tween \"" + kindNode.asString() + "\" (scale, opacity, offset or animator)");
    switch (*kind) {
    case TweenKind::Scale: {
        node.allowOnly({"tween", "scale", "duration", "delay", "curve", "yCurve"});
        auto s = std::make_shared<ScaleUITweenSettings>();
        s->scale = node.at("scale").asFloat(0.0f, kMaxScale);
        s->duration = node.at("duration").asFloat(0.0f, kMaxSeconds);
        s->delay = node.at("delay").asFloat(0.0f, kMaxSeconds);
        s->curve = readCurve(node.at("curve"));
        if (const auto y = node.find("yCurve")) {
            // Records that y has a curve of its own; without the key, yCurve keeps its default
            // value.
            s->customYCurve = true;
            s->yCurve = readCurve(*y);
        }
        return s;
    }
    case TweenKind::Opacity: {
        node.allowOnly({"tween", "value", "duration", "delay", "curve"});
        auto s = std::make_shared<OpacityUiTweenSettings>();
        s->value = node.at("value").asFloat(0.0f, 1.0f);
        s->duration = node.at("duration").asFloat(0.0f, kMaxSeconds);
        s->delay = node.at("delay").asFloat(0.0f, kMaxSeconds);
        // The node is kept so that a failure points at the curve and not at the whole settings
        // entry. The value at 1 is the one that counts, because OpacityUITween holds its progress
        // at 1 once the duration has passed and would read that same value on each later frame.
        const JsonNode curve = node.at("curve");
        s->curve = readCurve(curve);
        // A fade is over only when its curve reaches 1; one that stops short would hold its element forever.
        if (s->curve.Evaluate(1.0f) < 1.0f)
            curve.fail("a fade's curve must reach 1 at its end, or the fade never finishes");
        return s;
    }
    case TweenKind::Offset: {
        node.allowOnly({"tween", "offset", "duration", "delay", "curve"});
        auto s = std::make_shared<OffsetUITweenSettings>();
        s->offset = readVector2(node.at("offset"));
        s->duration = node.at("duration").asFloat(0.0f, kMaxSeconds);
        s->delay = node.at("delay").asFloat(0.0f, kMaxSeconds);
        s->curve = readCurve(node.at("curve"));
        return s;
    }
    case TweenKind::Animator: {
        node.allowOnly({"tween", "state", "immediatelyState", "params"});
        auto s = std::make_shared<AnimatorUITweenSettings>();
        // The flag tells a given state from an absent one, so settings may change parameters
        // without switching state.
        if (const auto state = node.find("state")) {
            s->playState = true;
            s->stateName = state->asName();
        }
        if (const auto state = node.find("immediatelyState"))
            s->immediatelyState = state->asName();
        if (const auto params = node.find("params")) {
            params->allowOnly({"setTriggers", "resetTriggers", "setBool", "setInt", "setFloat"});
            // Set even for an empty params object; the five lists are then empty and no parameter
            // changes.
            s->affectParams = true;
            auto& p = s->affectedParams;
            p.setTriggers = readNames(*params, "setTriggers");
            p.resetTriggers = readNames(*params, "resetTriggers");
            p.setBool = readParams<AnimatorUITweenSettings::BoolParam>(*params, "setBool",
                                                                       [](const JsonNode& v) { return v.asBool(); });
            p.setInt = readParams<AnimatorUITweenSettings::IntParam>(*params, "setInt",
                                                                     [](const JsonNode& v) { return v.asInt(); });
            p.setFloat = readParams<AnimatorUITweenSettings::FloatParam>(*params, "setFloat",
                                                                         [](const JsonNode& v) { return v.asFloat(); });
        }
        return s;
    }
    }
    // Each case above returns, so only a kind without a case gets here. A new TweenKind needs its
    // own case, and a name in kindFromName.
    kindNode.fail("unknown tween");
}

/// The object members of `node`, in the file's key order.
std::vector<std::pair<std::string, JsonNode>> members(const JsonNode& node) {
    if (!node.isObject())
        node.fail("expected an object");
    std::vector<std::pair<std::string, JsonNode>> result;
    // Skipping "_comment" lets the file carry notes beside its entries; otherwise a note would be
    // read as settings or as a controller. Each member is fetched through node.at, which gives a
    // JsonNode that can report errors, where the loop's `value` is bare JSON.
    for (const auto& [key, value] : node.json().items())
        if (key != "_comment")
            result.emplace_back(key, node.at(key));
    return result;
}

/// Which of `strategies` plays `state`: the one with its key, else the default one (key ""); none if neither.
std::optional<std::size_t> servingState(const std::vector<UiTweenConfiguration::StrategyTemplate>& strategies,
                                        const std::string& state) {
    // Must choose as ChooseStrategy does at run time, or the visibility check would judge another
    // strategy than the one played. Here a later empty key would replace an earlier one, but
    // readUiTweens refuses repeated keys within a tweener, so there is at most one and both
    // functions agree.
    std::optional<std::size_t> fallback;
    for (std::size_t i = 0; i < strategies.size(); ++i) {
        if (strategies[i].key == state)
            return i;
        if (strategies[i].key.empty())
            fallback = i;
    }
    return fallback;
}

/// How visible a scale or an opacity strategy leaves its node at its end: the scale or the opacity.
float visibilityAtEnd(const UiTweenConfiguration::Settings& settings) {
    if (const auto* scale = std::get_if<std::shared_ptr<const ScaleUITweenSettings>>(&settings))
        return (*scale)->Scale();
    if (const auto* opacity = std::get_if<std::shared_ptr<const OpacityUiTweenSettings>>(&settings))
        return (*opacity)->value;
    // Offset and animator settings have neither scale nor opacity and count as fully visible;
    // checkShownVisible returns before asking about them.
    return 1.0f;
}

// An end value of 0.9995 passes and 0.998 does not. The tolerance absorbs rounding in eases and in
// keys written by hand.
bool endsAtOne(const AnimationCurve& curve) {
    return std::fabs(curve.Evaluate(1.0f) - 1.0f) <= kCurveEndTolerance;
}

/// A scale or opacity tweener's show state must leave its node where a player can see and tap it, and what its
/// hide state takes away must come back with the show. `settingsNodes[i]` is where strategy i's settings stand.
void checkShownVisible(const UiTweenConfiguration::TweenerTemplate& tweener, const JsonNode& strategiesNode,
                       const std::vector<JsonNode>& settingsNodes) {
    if (tweener.kind != TweenKind::Scale && tweener.kind != TweenKind::Opacity)
        return;
    // A lone default strategy serves both states. With only the key "" and opacity 0, `shows` is 0
    // as well, its end value 0 is below 0.25, and the settings are refused.
    const auto shows = servingState(tweener.strategies, VisualController::kShow);
    const auto hides = servingState(tweener.strategies, VisualController::kHide);
    const bool scaled = tweener.kind == TweenKind::Scale;
    const float minimum = scaled ? kMinShownScale : kMinShownOpacity;
    // No show strategy also means no default one, so `hides` can only be an exact match here. A
    // hide to opacity 0 is then refused, while one to 0.5 passes because the node stays visible. A
    // tweener that serves neither state passes too.
    if (!shows) {
        if (hides && visibilityAtEnd(tweener.strategies[*hides].settings) < minimum)
            strategiesNode.fail(std::string("\"") + VisualController::kHide +
                                "\" takes the node away, but no strategy shows it again (add one for \"" +
                                VisualController::kShow + "\" or one with the key \"\")");
        return;
    }
    const JsonNode& settings = settingsNodes[*shows];
    const float end = visibilityAtEnd(tweener.strategies[*shows].settings);
    // The limit itself is allowed: a scale of 0.25 passes, 0.2 fails.
    if (end < minimum) {
        std::ostringstream message;
        message << "shows its node at " << (scaled ? "scale " : "opacity ") << end << ", too "
                << (scaled ? "small" : "faint") << " to see or tap (a shown node needs at least " << minimum << ")";
        settings.at(scaled ? "scale" : "value").fail(message.str());
    }
    // The target alone does not fix the final size, since the curve scales the way to it: from 0
    // to 1 with a curve that ends at 0.9, the node stops at 0.9. Fades need no such test, as
    // readSettings has already made their curves reach 1 and the tween cuts off what lies above.
    if (scaled) {
        const auto& scale = *std::get<std::shared_ptr<const ScaleUITweenSettings>>(tweener.strategies[*shows].settings);
        if (!endsAtOne(scale.XCurve()))
            settings.at("curve").fail("a curve that shows a node must end at 1, or the node ends at another size "
                                      "than its scale");
        // Tested only when the file gives a yCurve, as otherwise there is no node of that name to
        // report.
        if (const auto y = settings.find("yCurve"); y && !endsAtOne(scale.YCurve()))
            y->fail("a curve that shows a node must end at 1, or the node ends at another size than its scale");
    }
}

// An empty name means the element itself. Otherwise the result may be null, and callers must test
// it.
engine::ui::UiNode* findNode(engine::ui::UiNode& element, const std::string& name) {
    return name.empty() ? &element : element.find(name);
}

} // namespace

// The pointer refers to the entry inside m_controllers, so it must not outlive this configuration.
// An unknown name gives null.
const UiTweenConfiguration::ControllerTemplate* UiTweenConfiguration::Find(const std::string& name) const {
    const auto it = m_controllers.find(name);
    return it == m_controllers.end() ? nullptr : &it->second;
}

// Null means the name is unknown. A missing node costs only the child or tweener that needed it:
// the problem is logged and the rest of the controller is still returned.
std::unique_ptr<VisualController> UiTweenConfiguration::Build(const std::string& name, engine::ui::UiNode& element,
                                                              engine::tween::TweenManager& tweens) const {
    const ControllerTemplate* t = Find(name);
    if (!t)
        return nullptr;
    std::vector<std::string> problems;
    auto controller = build(*t, element, tweens, problems);
    for (const std::string& problem : problems)
        spdlog::error("[UiTweens] {}", problem);
    return controller;
}

std::vector<std::string> UiTweenConfiguration::Check(const std::string& name, engine::ui::UiNode& element) const {
    const ControllerTemplate* t = Find(name);
    if (!t)
        return {m_file + ": no controller \"" + name + "\""};
    // A dry run: the controller is built on a throwaway manager and dropped at once, before the
    // manager goes. An empty result means that every node was found and every animator tween got
    // an animated one.
    engine::tween::TweenManager tweens;
    std::vector<std::string> problems;
    build(*t, element, tweens, problems);
    return problems;
}

// Recurses through the child templates, building a fresh VisualController for each use, so a
// template named twice gives two independent controllers. All levels append to the same
// `problems`.
std::unique_ptr<VisualController> UiTweenConfiguration::build(const ControllerTemplate& t, engine::ui::UiNode& element,
                                                              engine::tween::TweenManager& tweens,
                                                              std::vector<std::string>& problems) const {
    auto controller = std::make_unique<VisualController>(tweens, t.useUnscaledDeltaTime);
    auto missing = [&](const std::string& pointer, const std::string& node, const char* what) {
        problems.push_back(m_file + ": " + pointer + ": no " + what + " \"" + node + "\" in \"" + element.name() +
                           "\"");
    };
    for (const ChildTemplate& child : t.controllers) {
        engine::ui::UiNode* node = findNode(element, child.node);
        if (!node) {
            missing(child.pointer, child.node, "node");
            continue;
        }
        // Find cannot give null here, and the recursion ends, because readUiTweens has refused
        // unknown children and cycles. The child's names are looked up from `node`, not from
        // `element`: a child on "panel" whose tweener has an empty node name animates the panel
        // itself.
        controller->AddController(build(*Find(child.controller), *node, tweens, problems));
    }
    for (const TweenerTemplate& tweener : t.tweeners) {
        engine::ui::UiNode* node = findNode(element, tweener.node);
        if (!node) {
            missing(tweener.pointer, tweener.node, "node");
            continue;
        }
        // Takes the settings type from the tween, so one lambda serves all four kinds. std::get
        // would throw on a record of another kind; the kind check in readUiTweens rules that out.
        auto addAll = [&](auto& tween) {
            using Settings = typename std::remove_reference_t<decltype(tween)>::Strategy::SettingsType;
            for (const StrategyTemplate& s : tweener.strategies)
                tween.AddStrategy(s.key, std::get<std::shared_ptr<const Settings>>(s.settings));
        };
        switch (tweener.kind) {
        case TweenKind::Scale:
            addAll(controller->AddTweener<ScaleUITween>(*node));
            break;
        case TweenKind::Opacity:
            addAll(controller->AddTweener<OpacityUITween>(*node));
            break;
        case TweenKind::Offset:
            addAll(controller->AddTweener<OffsetUITween>(*node));
            break;
        case TweenKind::Animator:
            // Being animated is a trait of the node's actual class, known only at run time. The
            // cast gives null for a plain node, which is reported like a missing one.
            if (auto* animator = dynamic_cast<IUiAnimator*>(node)) {
                addAll(controller->AddTweener<AnimatorUITween>(*animator));
            } else {
                missing(tweener.pointer, tweener.node, "animated node");
            }
            break;
        }
    }
    return controller;
}

UiTweenConfiguration readUiTweens(const JsonDocument& document) {
    const JsonNode root = JsonNode::root(document);
    root.allowOnly({"settings", "controllers"});

    std::map<std::string, UiTweenConfiguration::Settings> settings;
    // Kept beside the parsed records because some faults show only in use: a scale of 0 is fine
    // for hiding and wrong for showing. checkShownVisible can then point at the settings entry
    // itself.
    std::map<std::string, JsonNode> settingsNodes;
    for (const auto& [name, node] : members(root.at("settings"))) {
        settings.emplace(name, readSettings(node));
        settingsNodes.emplace(name, node);
    }

    std::map<std::string, UiTweenConfiguration::ControllerTemplate> controllers;
    std::map<std::string, std::vector<std::pair<std::string, JsonNode>>> childrenOf; // for the cycle check
    const JsonNode controllersNode = root.at("controllers");
    const auto controllerNodes = members(controllersNode);
    for (const auto& [name, node] : controllerNodes) {
        node.allowOnly({"useUnscaledDeltaTime", "controllers", "tweeners"});
        UiTweenConfiguration::ControllerTemplate t;
        t.useUnscaledDeltaTime = node.boolOr("useUnscaledDeltaTime", false);
        if (const auto list = node.find("controllers"))
            for (const JsonNode& child : list->items()) {
                child.allowOnly({"node", "controller"});
                const JsonNode target = child.at("controller");
                t.controllers.push_back({child.at("node").asString(), target.asName(), child.pointer()});
                // Keeps the node of the reference, so an unknown child or a cycle is reported
                // where it is named. Children cannot be looked up yet, as they may be defined
                // further down.
                childrenOf[name].emplace_back(target.asName(), target);
            }
        if (const auto list = node.find("tweeners"))
            for (const JsonNode& tweenerNode : list->items()) {
                tweenerNode.allowOnly({"node", "tween", "strategies"});
                UiTweenConfiguration::TweenerTemplate tweener;
                tweener.node = tweenerNode.at("node").asString();
                tweener.pointer = tweenerNode.pointer();
                const JsonNode kindNode = tweenerNode.at("tween");
                const auto kind = kindFromName(kindNode.asName());
                if (!kind)
                    kindNode.fail("unknown tween \"" + kindNode.asString() + "\" (scale, opacity, offset or animator)");
                tweener.kind = *kind;
                // Fresh for each tweener: a state may occur once in every tweener, but not twice
                // in one.
                std::set<std::string> keys;
                std::vector<JsonNode> strategySettings;
                const JsonNode strategiesNode = tweenerNode.at("strategies");
                for (const JsonNode& strategy : strategiesNode.items(1)) {
                    strategy.allowOnly({"key", "settings"});
                    const JsonNode keyNode = strategy.at("key");
                    // An empty key is meaningful, as it marks the default strategy.
                    std::string key = keyNode.asString();
                    if (!keys.insert(key).second)
                        keyNode.fail("state \"" + key + "\" has a strategy already");
                    const JsonNode settingsNode = strategy.at("settings");
                    const auto found = settings.find(settingsNode.asName());
                    if (found == settings.end())
                        settingsNode.fail("no settings \"" + settingsNode.asString() + "\"");
                    // Relies on the variant's alternatives standing in the same order as the
                    // values of TweenKind. Reordering either one alone would refuse matching
                    // settings and let wrong ones through to std::get in build.
                    if (found->second.index() != static_cast<std::size_t>(*kind))
                        settingsNode.fail("settings \"" + found->first + "\" are for another kind of tween than \"" +
                                          kindNode.asString() + "\"");
                    // Copies the pointer, not the record, so strategies that name the same
                    // settings share them. The two lists must grow together, since
                    // checkShownVisible uses one index for both.
                    tweener.strategies.push_back({std::move(key), found->second});
                    strategySettings.push_back(settingsNodes.at(found->first));
                }
                // Has to wait until all strategies are in, because it weighs show, hide and
                // default against each other.
                checkShownVisible(tweener, strategiesNode, strategySettings);
                t.tweeners.push_back(std::move(tweener));
            }
        controllers.emplace(name, std::move(t));
    }

    // Every child names a template, and no template contains itself.
    std::map<std::string, int> state; // 1: being visited, 2: done
    // A depth-first walk. With A holding B and B holding A, A and B are both marked 1 when B's
    // reference meets A, and that reference fails. A child shared by two controllers is marked 2
    // after its first visit and passes. Indexing childrenOf and state may insert entries during
    // the recursion, which leaves the loops further up intact because std::map keeps its
    // references valid.
    std::function<void(const std::string&)> visit = [&](const std::string& name) {
        state[name] = 1;
        for (const auto& [child, node] : childrenOf[name]) {
            if (!controllers.contains(child))
                node.fail("no controller \"" + child + "\"");
            if (state[child] == 1)
                node.fail("controller \"" + child + "\" contains itself");
            if (state[child] == 0)
                visit(child);
        }
        state[name] = 2;
    };
    // Starts from every controller, as one that no other refers to, or a cycle apart from the
    // rest, would otherwise go unchecked.
    for (const auto& [name, node] : controllerNodes)
        if (state[name] == 0)
            visit(name);

    // The local settings map ends here; the records live on through the pointers in the templates.
    return UiTweenConfiguration(document.file, std::move(controllers));
}

UiTweenConfiguration loadUiTweens(const std::filesystem::path& configDir) {
    return readUiTweens(readJsonDocument(configDir, kUiTweensFileName));
}

} // namespace game
