/*
 * Assembles a JSON value from parser events with a stack of open containers. Each finished value
 * goes through put(), which hands it to the innermost open container, or to the root when none is
 * open. A closing container leaves the stack and is itself put into its parent, so the root is
 * assigned only when the outermost value is complete.
 */
#include "link/core/JsonTreeBuilder.h"

namespace drevik::link {

bool JsonTreeBuilder::put(models::Json&& value) {
    if (open_.empty()) {
        root_ = std::move(value);
        return true;
    }
    Open& top = open_.back();
    if (top.isObject) {
        // The value fills the slot that key() added last.
        if (!top.members.empty()) {
            top.members.back().second = std::move(value);
        }
    } else {
        top.items.get_ref<models::Json::array_t&>().push_back(std::move(value));
    }
    return true;
}

bool JsonTreeBuilder::key(models::Json::string_t& value) {
    if (!open_.empty() && open_.back().isObject) {
        open_.back().members.emplace_back(std::move(value), models::Json());
    }
    return true;
}

bool JsonTreeBuilder::start_object(std::size_t) {
    open_.push_back({true, models::Json(), {}});
    return true;
}

bool JsonTreeBuilder::end_object() {
    std::vector<std::pair<std::string, models::Json>> members = std::move(open_.back().members);
    // Popped before put() runs, so that the parent is on top and receives the object.
    open_.pop_back();
    models::Json object(models::Json::value_t::object);
    auto& map = object.get_ref<models::Json::object_t&>();
    map.reserve(members.size());
    for (auto& [name, member] : members) {
        // For {"a":1,"b":2,"a":3} the second "a" finds the first and overwrites it, giving a = 3,
        // then b = 2.
        const auto earlier = map.find(name);
        if (earlier != map.end()) {
            earlier->second = std::move(member);
        } else {
            map.emplace_back(std::move(name), std::move(member));
        }
    }
    return put(std::move(object));
}

bool JsonTreeBuilder::start_array(std::size_t) {
    open_.push_back({false, models::Json(models::Json::value_t::array), {}});
    return true;
}

bool JsonTreeBuilder::end_array() {
    models::Json array = std::move(open_.back().items);
    open_.pop_back();
    return put(std::move(array));
}

}  // namespace drevik::link
