// A line or block of text on the UI.
#pragma once

#include <string>

#include "engine/core/reflection.h"
#include "engine/media/field_kinds.h"

namespace rc {

/// Where text sits in its rectangle.
enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

template <>
struct EnumNames<TextAlign> {
    static constexpr std::array<std::pair<TextAlign, const char*>, 9> names{{
        {TextAlign::TopLeft, "TopLeft"},
        {TextAlign::Top, "Top"},
        {TextAlign::TopRight, "TopRight"},
        {TextAlign::Left, "Left"},
        {TextAlign::Center, "Center"},
        {TextAlign::Right, "Right"},
        {TextAlign::BottomLeft, "BottomLeft"},
        {TextAlign::Bottom, "Bottom"},
        {TextAlign::BottomRight, "BottomRight"},
    }};
};

/// Shown only while enabled on an active object.
class Text : public Component {
    RC_COMPONENT(Text, Component)
    std::string text;  ///< UTF-8
    int32_t fontSize = 14;
    Color color;
    TextAlign alignment = TextAlign::TopLeft;
    static void describe(Describe<Text>& d) {
        d.field("text", &Text::text)
            .field("fontSize", &Text::fontSize)
            .field("color", &Text::color)
            .field("alignment", &Text::alignment);
    }
};

}  // namespace rc
