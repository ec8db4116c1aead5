/*
 * Builds a page of sample widgets on one canvas, over a backdrop cut down from the render gallery.
 * The entry point makes sure the world has UI input, creates the backdrop, then the canvas and its
 * drawer, and passes one Builder through the section functions so that it can count the widgets
 * they make. Sections give positions on a 1280 by 720 sketch with y running down, and the Builder
 * turns them into anchored widgets whose y runs up. Most sections are a card whose children are
 * placed from its top-left corner. The layout is settled once at the end, before the gallery is
 * returned.
 */
#include "app/gallery/widget_gallery.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/layers.hpp"
#include "engine/render/palette.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/ui_drawer.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_center_on_child.hpp"
#include "engine/ui/ui_clip_panel.hpp"
#include "engine/ui/ui_grid.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_message_button.hpp"
#include "engine/ui/ui_messages.hpp"
#include "engine/ui/ui_picture.hpp"
#include "engine/ui/ui_scroll_view.hpp"
#include "engine/ui/ui_sprite.hpp"

namespace app {

using namespace engine;

namespace {

using namespace palette;

// How a label looks: size in canvas pixels, face, colour, ink outline in canvas pixels.
struct Look {
    int size = 18;
    bool bold = false;
    Color colour = kInk;
    float outline = 0;
    HAlign align = HAlign::Left;
};
constexpr Look kHeading{22, true, kInk, 0, HAlign::Left};
constexpr Look kBody{16, false, kInk, 0, HAlign::Left};
constexpr Look kCaption{15, false, kNight, 0, HAlign::Left};
constexpr Look kOnArt{17, true, kPaper, 2, HAlign::Center};  // on a coloured sprite: paper, ink outline

// Widgets placed the way a layout sketch reads: by where the pivot goes, from the parent's
// top-left corner, x right and y down, canvas pixels.
class Builder {
public:
    explicit Builder(World& world) : world_(world) {}

    GameObject& object(GameObject& parent, const std::string& name) { return world_.create(name, &parent); }

    // The sprite, label, card and button helpers end up here, so made_ counts each widget once.
    // Behaviours added to the same object later, such as a UiButton or a tween, are not counted.
    template <class W>
    W& widget(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
        GameObject& object = world_.create(name, &parent);
        W& w = object.add_component<W>();
        place(w, at, size, pivot);
        ++made_;
        return w;
    }

    // Sketch y runs down and transform y runs up, so a widget at (20, 50) gets the local position
    // (20, -50) from the parent's top-left corner.
    static void place(Widget& w, Vec2 at, Vec2 size, Vec2 pivot) {
        w.set_anchor(HAnchor::Left, VAnchor::Top);
        w.set_pivot(pivot);
        w.set_size(size);
        w.transform().set_local_position({at.x, -at.y, 0});
    }

    UiSprite& sprite(GameObject& parent, const std::string& name, const std::string& art, Vec2 at, Vec2 size,
                     Vec2 pivot = {0.5f, 0.5f}) {
        UiSprite& s = widget<UiSprite>(parent, name, at, size, pivot);
        s.set_sprite(art);
        return s;
    }

    UiSprite& sliced(GameObject& parent, const std::string& name, const std::string& art, Vec2 at, Vec2 size,
                     Vec2 pivot = {0.5f, 0.5f}) {
        UiSprite& s = sprite(parent, name, art, at, size, pivot);
        s.set_sliced(true);
        return s;
    }

    // The pivot's y counts upwards, unlike the position's, so the default {0, 1} makes `at` the
    // label's top-left corner.
    UiLabel& label(GameObject& parent, const std::string& name, const std::string& text, Vec2 at, Vec2 size,
                   const Look& look, Vec2 pivot = {0, 1}) {
        UiLabel& l = widget<UiLabel>(parent, name, at, size, pivot);
        l.set_text(text);
        l.set_font(std::string(look.bold ? kUiFontBold : kUiFontRegular));
        l.set_font_size(look.size);
        l.set_color(look.colour);
        l.set_outline_color(kInk);
        l.set_outline_width(look.outline);
        l.set_alignment(look.align, VAlign::Middle);
        return l;
    }

    // One line that shrinks its font rather than wrap or run out of its rectangle.
    UiLabel& line(GameObject& parent, const std::string& name, const std::string& text, Vec2 at, Vec2 size,
                  const Look& look) {
        UiLabel& l = label(parent, name, text, at, size, look);
        l.set_overflow(LabelOverflow::Shrink);
        return l;
    }

    // A label centred on its parent (a caption on a button).
    UiLabel& caption(GameObject& parent, const std::string& text, const Look& look) {
        // The offset from the parent is zero, so changing the anchor is enough to centre it. The
        // rectangle starts with no size and takes its size from the text.
        UiLabel& l = label(parent, "Label", text, {0, 0}, {0, 0}, look, {0.5f, 0.5f});
        l.set_anchor(HAnchor::Center, VAnchor::Center);
        l.set_overflow(LabelOverflow::ResizeFreely);
        return l;
    }

    // Keeps a widget placed on the 1280 x 720 sketch in the middle of a window of another shape,
    // where the world behind it is.
    static void centre_on_canvas(Widget& w, Vec2 at) {
        w.set_anchor(HAnchor::Center, VAnchor::Center);
        // Measures the same point from the middle instead of the corner: (24, 96) becomes (-616,
        // 264). The pivot is left as it was, so `at` still means the same point of the widget.
        w.transform().set_local_position({at.x - UiCanvas::kVirtualSize.x * 0.5f, UiCanvas::kVirtualSize.y * 0.5f - at.y, 0});
    }

    // A cream 9-slice card with a heading, placed by its top-left corner on the sketch.
    GameObject& card(GameObject& canvas, const std::string& name, const std::string& heading, Vec2 top_left, Vec2 size) {
        // Placed twice: first from the corner like other widgets, then again from the canvas
        // centre, which replaces both anchor and position.
        UiSprite& face = sliced(canvas, name, "panel", top_left, size, {0, 1});
        centre_on_canvas(face, top_left);
        // Keeps a margin of 20 on both sides, so a card 296 wide gives its heading 256.
        label(face.game_object(), "Heading", heading, {20, 14}, {size.x - 40, 30}, kHeading);
        return face.game_object();
    }

    // A round teal button with an icon.
    UiButton& round_button(GameObject& parent, const std::string& name, const std::string& icon, Vec2 at, float size,
                           Vec2 pivot = {0.5f, 0.5f}) {
        // The sprite and the button share this object, so callers can get the face back from the
        // returned button.
        UiSprite& face = sprite(parent, name, "button_round", at, {size, size}, pivot);
        UiSprite& glyph = sprite(face.game_object(), "Icon", icon, {0, 0}, {size * 0.56f, size * 0.56f});
        glyph.set_anchor(HAnchor::Center, VAnchor::Center);
        // A press on the icon has to reach the face below it, where the button is.
        glyph.set_raycast_target(false);
        return face.game_object().add_component<UiButton>();
    }

    std::size_t made() const { return made_; }

private:
    World& world_;
    std::size_t made_ = 0;
};

// T cannot be deduced from T::Value, so the call names the tween type, and in return the two ends
// may be written as brace lists or plain numbers.
template <class T>
T& looping(GameObject& object, typename T::Value from, typename T::Value to, double seconds, TweenStyle style,
           Ease ease = Ease::EaseInOut) {
    T& tween = object.add_component<T>();
    tween.set_values(from, to);
    tween.set_duration(seconds);
    tween.set_style(style);
    tween.set_ease(ease);
    tween.set_ignore_time_scale(true);  // menus move while the game is paused
    return tween;
}

void build_top_bar(Builder& b, GameObject& canvas) {
    // No size is given, since the label grows to fit its text; the pivot at the left middle keeps
    // its left edge at 24 and its middle line at 48.
    UiLabel& title = b.label(canvas, "Title", "Tumblewreck · widget gallery", {24, 48}, {0, 0},
                             Look{32, true, kPaper, 3, HAlign::Left}, {0, 0.5f});
    title.set_overflow(LabelOverflow::ResizeFreely);
    // Anchored to the top-right corner: they stay there whatever the window's shape.
    const char* icons[] = {"icon_pause", "icon_settings", "icon_sound_on"};
    const char* names[] = {"BtnPause", "BtnSettings", "BtnSound"};
    for (int i = 0; i < 3; ++i) {
        // The pivot is the button's top-right corner, to match the corner it is anchored to below;
        // the position given here is only provisional.
        UiButton& button = b.round_button(canvas, names[i], icons[i], {0, 0}, 64, {1, 1});
        auto& face = *button.game_object().get_component<UiSprite>();
        face.set_anchor(HAnchor::Right, VAnchor::Top);
        // Counts leftwards from the right edge: -24, -100, -176. A step of 76 leaves a gap of 12
        // between buttons 64 wide.
        face.transform().set_local_position({-24.0f - 76.0f * static_cast<float>(i), -14, 0});
    }
}

void build_labels(Builder& b, GameObject& canvas) {
    GameObject& card = b.card(canvas, "Labels", "Labels", {24, 96}, {296, 432});
    b.line(card, "Outlined", "TUMBLEWRECK!", {20, 50}, {256, 44}, Look{30, true, kYellow, 3});
    b.line(card, "Latin", "Launch, fly, break, repeat.", {20, 98}, {256, 28}, Look{17, true, kInk});
    b.line(card, "Spanish", "¡Qué vuelo! Año de acción", {20, 128}, {256, 26}, Look{17, false, kInk});
    b.line(card, "Cyrillic", "Полёт нормальный!", {20, 156}, {256, 28}, Look{18, true, kInk});
    const HAlign aligns[] = {HAlign::Left, HAlign::Center, HAlign::Right};
    const char* names[] = {"AlignLeft", "AlignCentre", "AlignRight"};
    const char* texts[] = {"left", "centre", "right"};
    for (int i = 0; i < 3; ++i) {
        // The strips start at 194, 234 and 274, each 34 high, so they end at 308, just above the
        // paragraph at 320.
        UiSprite& strip = b.sliced(card, names[i], "panel", {20, 194.0f + 40.0f * static_cast<float>(i)}, {256, 34}, {0, 1});
        strip.set_color(kLip);
        UiLabel& text = b.label(strip.game_object(), "Label", texts[i], {12, 0}, {232, 34}, Look{17, true, kInk, 0, aligns[i]});
        // Anchor and pivot move together to the left middle, so the y of 0 now means vertically
        // centred in the strip. With 12 on the left and a width of 232, 12 is left over on the
        // right as well.
        text.set_anchor(HAnchor::Left, VAnchor::Center);
        text.set_pivot({0, 0.5f});
    }
    // The height of 0 is only a start: the width stays at 256, the text wraps to it and the label
    // grows in height, downwards from its top-left pivot.
    UiLabel& paragraph = b.label(card, "Paragraph",
                                 "A wrapped paragraph: a stickman, a cannon and a field of saw blades. Bones "
                                 "break, limbs tear off, and the longest flight takes the stars.",
                                 {20, 320}, {256, 0}, kBody);
    paragraph.set_overflow(LabelOverflow::ResizeHeight);
    paragraph.set_line_spacing(2);
}

// The three horizontal bars, two columns and four clocks show one sprite property, the fill
// amount, under different methods and origins.
void build_fills(Builder& b, GameObject& canvas) {
    GameObject& card = b.card(canvas, "Fills", "Fills", {336, 96}, {296, 352});
    const float amounts[] = {0.3f, 0.65f, 1.0f};
    const FillOrigin origins[] = {FillOrigin::Left, FillOrigin::Right, FillOrigin::Left};
    const char* texts[] = {"30%", "65% ←", "100%"};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        const float y = 52.0f + 44.0f * static_cast<float>(i);
        UiSprite& frame = b.sliced(card, "Bar " + n, "bar_frame", {20, y}, {180, 36}, {0, 1});
        // Centred in a frame of 180 by 36, a fill of 166 by 22 leaves a rim of 7 on each side. The
        // fill amount cuts this rectangle, so the frame remains whole.
        UiSprite& fill = b.sliced(frame.game_object(), "Fill", "bar_fill", {0, 0}, {166, 22});
        fill.set_anchor(HAnchor::Center, VAnchor::Center);
        fill.set_fill_method(FillMethod::Horizontal);
        fill.set_fill_origin(origins[i]);
        fill.set_fill_amount(amounts[i]);
        b.label(card, "Amount " + n, texts[i], {210, y}, {70, 36}, Look{17, true, kInk});
    }
    // Vertical bars, from the bottom and from the top.
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i);
        UiSprite& frame = b.sliced(card, "Column " + n, "bar_frame", {20.0f + 44.0f * static_cast<float>(i), 190},
                                   {36, 140}, {0, 1});
        // The same rim of 7 as on the bars: 22 by 126 inside 36 by 140.
        UiSprite& fill = b.sliced(frame.game_object(), "Fill", "bar_fill", {0, 0}, {22, 126});
        fill.set_anchor(HAnchor::Center, VAnchor::Center);
        fill.set_fill_method(FillMethod::Vertical);
        // Only the second column sets an origin; the first shows the default, which fills from the
        // bottom.
        if (i == 1) fill.set_fill_origin(FillOrigin::Top);
        fill.set_fill_amount(i == 0 ? 0.4f : 0.75f);
    }
    // Clock wipes from twelve o'clock, clockwise.
    const float clocks[] = {0.25f, 0.5f, 0.75f, 0.9f};
    for (int i = 0; i < 4; ++i) {
        // Two by two, with the remainder giving the column and the quotient the row: the last
        // clock has its centre at (230, 296). These are centres, since the default pivot is the
        // middle.
        const Vec2 at{150.0f + 80.0f * static_cast<float>(i % 2), 224.0f + 72.0f * static_cast<float>(i / 2)};
        UiSprite& clock = b.sprite(card, "Clock " + std::to_string(i), "button_round", at, {64, 64});
        clock.set_fill_method(FillMethod::Radial360);
        clock.set_fill_amount(clocks[i]);
        b.caption(clock.game_object(), std::to_string(static_cast<int>(clocks[i] * 100)) + "%", kOnArt);
    }
}

void build_picture_and_slice(Builder& b, GameObject& canvas) {
    GameObject& card = b.card(canvas, "Art", "Picture · 9-slice", {24, 544}, {296, 160});
    // The 1 by 1 size is provisional. With the pivot at the top left the picture grows right and
    // down from (20, 50), so at 96 wide it ends at 116, clear of the caption at 122.
    UiPicture& crate = b.widget<UiPicture>(card, "Picture", {20, 50}, {1, 1}, {0, 1});
    crate.set_texture("crate");  // sized to its 96 × 96 native pixels by the atlas
    b.label(card, "PictureCaption", "native\nsize", {122, 58}, {60, 40}, kCaption).set_overflow(LabelOverflow::ResizeFreely);
    UiSprite& panel = b.sliced(card, "SlicePanel", "panel", {176, 50}, {100, 96}, {0, 1});
    panel.set_color(kTeal);
    b.caption(panel.game_object(), "9-slice", kOnArt);
}

void build_clip(Builder& b, GameObject& canvas) {
    GameObject& card = b.card(canvas, "Clip", "Clip panel", {336, 464}, {296, 240});
    b.label(card, "Caption", "offset 40 px: the row slides under the window", {20, 46}, {256, 40}, kCaption);
    UiSprite& window = b.sliced(card, "Window", "bar_frame", {20, 94}, {256, 96}, {0, 1});
    auto& clip = window.game_object().add_component<UiClipPanel>();
    // The clip is 240 by 80 in a window of 256 by 96, leaving 8 on each side. It is given in the
    // window's own coordinates, so it is built around the local rectangle's centre.
    clip.set_clip_rect(Rect::around(window.local_rect().center(), {240, 80}));  // inside the frame's outline
    clip.set_clip_offset({40, 0});
    const char* art[] = {"star", "coin", "star", "coin", "star", "coin"};
    for (int i = 0; i < 6; ++i) {
        // Children of the window, so that its clip panel cuts them. The centres run from 24 to
        // 344, so the row is longer than the clip is wide and some of it is always hidden.
        UiSprite& item = b.sprite(window.game_object(), "Item " + std::to_string(i), art[i],
                                  {24.0f + 64.0f * static_cast<float>(i), 0}, {56, 56});
        item.set_anchor(HAnchor::Left, VAnchor::Center);
    }
}

// The order matters here: the holder goes off, gets its buttons and a fully configured grid, and
// only then comes back on, so the layout sees the finished set.
void build_grid(Builder& b, GameObject& canvas) {
    GameObject& card = b.card(canvas, "Grid", "Grid of buttons", {648, 96}, {296, 192});
    Widget& area = b.widget<Widget>(card, "Buttons", {20, 48}, {256, 128}, {0, 1});
    GameObject& holder = area.game_object();
    // Built switched off and laid out when switched on, as a menu page is.
    holder.set_active(false);
    const char* icons[] = {"icon_home", "icon_replay", "icon_settings", "icon_sound_on",
                           "icon_sound_off", "icon_video", "icon_lock", "icon_play"};
    // They are all created at the same spot; the grid gives them their places.
    for (int i = 0; i < 8; ++i) b.round_button(holder, "Btn " + std::to_string(i), icons[i], {0, 0}, 56);
    auto& grid = holder.add_component<UiGrid>();
    // Cells of 64 leave 8 between buttons of 56, and four columns by two rows come to 256 by 128,
    // exactly the area's size.
    grid.set_cell_size({64, 64});
    grid.set_constraint(GridConstraint::Columns, 4);
    grid.set_alignment(HAlign::Center, VAlign::Middle);
    holder.set_active(true);
}

// The view object carries the clip, the scrolling and the snapping, while a wider content widget
// inside it holds the cards and is what moves.
void build_scroll(Builder& b, GameObject& canvas) {
    GameObject& card = b.card(canvas, "Scroll", "Scroll view", {648, 304}, {296, 200});
    UiSprite& view = b.sliced(card, "View", "bar_frame", {20, 48}, {256, 136}, {0, 1});
    GameObject& holder = view.game_object();
    holder.add_component<UiClipPanel>().set_clip_rect(Rect::around(view.local_rect().center(), {242, 122}));
    // Six cards at a pitch of 96, less the gap of 8 after the last one: 568 wide. Card centres
    // start at 44, half a card's width, so the last card ends exactly at the content's right edge.
    Widget& content = b.widget<Widget>(holder, "Content", {0, 0}, {6 * 96 - 8, 112}, {0, 0.5f});
    content.set_anchor(HAnchor::Left, VAnchor::Center);
    const Color tints[] = {kYellow, kCoral, kTeal, kGrass, kOrange, kSteel};
    std::vector<GameObject*> cards;
    for (int i = 0; i < 6; ++i) {
        UiSprite& face = b.sliced(content.game_object(), "Card " + std::to_string(i + 1), "panel",
                                  {44.0f + 96.0f * static_cast<float>(i), 0}, {88, 108});
        face.set_anchor(HAnchor::Left, VAnchor::Center);
        face.set_color(tints[i]);
        b.caption(face.game_object(), std::to_string(i + 1), Look{38, true, kPaper, 3});
        // Plain pointers, used only within this function; the world owns the objects.
        cards.push_back(&face.game_object());
    }
    auto& scroll = holder.add_component<UiScrollView>();
    // The content is named explicitly because the scroll view sits on the window that clips it,
    // not on the part that moves.
    scroll.set_content(&content.game_object());
    scroll.set_movement(true, false);
    auto& snap = holder.add_component<UiCenterOnChild>();
    // Comes last, when the cards and the scroll view are in place. Index 2 is the card labelled 3,
    // so the view opens with cards on both sides of it.
    snap.center_on(*cards[2], true);
}

// Shows two ways for a button to call code: the first has a listener attached directly, the last
// one names an operation that is looked up by its string.
void build_buttons(Builder& b, GameObject& canvas) {
    GameObject& card = b.card(canvas, "Buttons", "Buttons", {960, 96}, {296, 272});
    auto& mailbox = card.add_component<GalleryMailbox>();
    // Ties the string "Send" to the mailbox's method in a table shared by the whole process. The
    // message button below uses this exact string, so the two have to change together.
    UiMessages::global().add<GalleryMailbox>("Send", &GalleryMailbox::send);

    UiSprite& play = b.sliced(card, "BtnPlay", "button_wide", {20, 50}, {160, 64}, {0, 1});
    b.caption(play.game_object(), "PLAY", Look{28, true, kPaper, 3});
    auto& play_button = play.game_object().add_component<UiButton>();
    // Held as a Ref because the listener keeps it beyond this function; it is tested before use in
    // case the label has been destroyed.
    Ref<UiLabel> taps(b.label(card, "PlayCaption", "normal\n0 taps", {192, 50}, {90, 64}, kCaption));
    // Events call copies of their listeners, so the count lives outside the listener.
    auto count = std::make_shared<int>(0);
    play_button.on_click.add([taps, count](UiButton&) {
        ++*count;
        if (taps) taps->set_text("normal\n" + std::to_string(*count) + (*count == 1 ? " tap" : " taps"));
    });

    UiSprite& locked = b.sliced(card, "BtnLocked", "button_wide", {20, 122}, {160, 64}, {0, 1});
    b.caption(locked.game_object(), "LOCKED", Look{22, true, kPaper, 3});
    auto& locked_button = locked.game_object().add_component<UiButton>();
    // Set before disabling, so that the change to the disabled look takes no time and a picture of
    // the first frame already shows it.
    locked_button.set_transition_seconds(0);
    locked_button.set_is_enabled(false);
    b.label(card, "LockedCaption", "disabled", {192, 122}, {90, 64}, kCaption);

    // Sends the operation "Send" to the mailbox on the card above it by name, as menus call their controllers.
    UiSprite& send = b.sprite(card, "BtnSend", "button_round", {20, 194}, {64, 64}, {0, 1});
    b.sprite(send.game_object(), "Icon", "icon_arrow", {0, 0}, {36, 36}).set_anchor(HAnchor::Center, VAnchor::Center);
    send.game_object().add_component<UiMessageButton>().set_operation("Send");
    // The label is created after the mailbox, so it is handed over here. Its initial text shows a
    // zero that matches a mailbox that has sent nothing yet.
    mailbox.set_counter(&b.label(card, "SendCaption", "message button\nSend() × 0", {96, 194}, {180, 64}, kCaption));
}

// Each row pairs a caption with a sprite whose tween repeats forever; the return value is the
// number of tweens.
std::size_t build_tweens(Builder& b, GameObject& canvas) {
    GameObject& card = b.card(canvas, "Tweens", "Tweens", {960, 384}, {296, 320});
    auto row_caption = [&](const std::string& name, const std::string& text, float y) {
        b.label(card, name, text, {20, y}, {150, 44}, kCaption);
    };
    row_caption("PositionCaption", "position", 50);
    UiSprite& track = b.sliced(card, "Track", "bar_frame", {110, 56}, {166, 32}, {0, 1});
    UiSprite& puck = b.sprite(track.game_object(), "Coin", "coin", {0, 0}, {28, 28});
    // With this anchor the tween's positions are measured from the middle of the track's left
    // edge.
    puck.set_anchor(HAnchor::Left, VAnchor::Center);
    // The coin is 28 wide, so centres from 18 to 148 keep its edges between 4 and 162 on a track
    // of 166, with 4 to spare at either end.
    looping<TweenPosition>(puck.game_object(), {18, 0, 0}, {148, 0, 0}, 1.4, TweenStyle::PingPong);

    // The tops of the caption rows, 52 apart. Captions are 44 high, so adding 22 puts each
    // sprite's centre on its caption's middle line.
    const float rows[] = {102, 154, 206, 258};
    row_caption("ScaleCaption", "scale · ping-pong", rows[0]);
    UiSprite& star = b.sprite(card, "Star", "star", {236, rows[0] + 22}, {44, 44});
    looping<TweenScale>(star.game_object(), {0.7f, 0.7f, 1}, {1.15f, 1.15f, 1}, 0.8, TweenStyle::PingPong);

    row_caption("AlphaCaption", "alpha · ping-pong", rows[1]);
    UiSprite& bomb = b.sprite(card, "Bomb", "bomb", {236, rows[1] + 22}, {42, 46});
    looping<TweenAlpha>(bomb.game_object(), 1.0f, 0.15f, 1.2, TweenStyle::PingPong);

    row_caption("ColourCaption", "colour · ping-pong", rows[2]);
    UiSprite& swatch = b.sliced(card, "Swatch", "panel", {236, rows[2] + 22}, {44, 44});
    // The same colour the tween starts from, so the swatch does not jump when the tween begins.
    swatch.set_color(kCoral);
    looping<TweenColor>(swatch.game_object(), kCoral, kTeal, 1.6, TweenStyle::PingPong);

    row_caption("RotationCaption", "rotation · loop", rows[3]);
    UiSprite& saw = b.sprite(card, "Saw", "saw_blade", {236, rows[3] + 22}, {46, 46});
    // The loop starts over at 0 after reaching -360, which looks the same, so the jump back cannot
    // be seen. Easing would slow the blade at that point in every turn, hence the linear ease.
    looping<TweenRotation>(saw.game_object(), 0.0f, -360.0f, 2.0, TweenStyle::Loop, Ease::Linear);
    // Counted by hand: one per row, so a new row must raise it.
    return 5;
}

// The render gallery cut down to a backdrop: its sky, hills and clouds, and its particle
// emitters moved into the open corner the cards leave.
RenderGallery build_backdrop(World& world, RenderSystem& render) {
    RenderGallery gallery = build_render_gallery(world);
    // The render gallery's own strip would otherwise be drawn along the bottom of this page as
    // well.
    render.remove_ui_pass(gallery.ui_pass);
    gallery.ui_pass = 0;
    GameObject& root = *gallery.root;
    // Numbers the emitters in the order they are found, which sets them side by side at x 0.62,
    // 1.58 and 2.54.
    int emitter = 0;
    // Looks only at the root's direct children. The background cameras hang under "Main Camera",
    // so that object must stay on or the backdrop disappears. Unwanted parts are switched off
    // rather than destroyed, which leaves the child list unchanged during the loop.
    for (std::size_t i = 0; i < root.child_count(); ++i) {
        GameObject& part = root.child(i);
        const bool background = part.layer() == kBackgroundLayer || part.layer() == kFarBackgroundLayer;
        auto* particles = part.get_component<ParticleSystem>();
        if (particles) {
            // World units: 100 canvas pixels each at 720 p, the origin in the middle of the frame.
            part.transform().set_local_position({0.62f + 0.96f * static_cast<float>(emitter++), -3.05f, 0});
            // The cloud was already simulated at the old place; it is dropped and one second is
            // run again, so the first frame shows a full cloud at the new place.
            particles->clear();
            for (int step = 0; step < 60; ++step) particles->simulate(1.0f / 60.0f);
        } else if ((!background && part.name() != "Main Camera") || part.name() == "sun") {
            part.set_active(false);  // the sun would peek out between the title and the cards
        }
    }
    // The counts inside still describe the full render gallery, including the parts now switched
    // off.
    return gallery;
}

}  // namespace

// Reached by name through UiMessages. The count goes up even when there is no label to show it.
void GalleryMailbox::send() {
    ++sent_;
    if (UiLabel* label = counter_.get()) label->set_text("message button\nSend() × " + std::to_string(sent_));
}

// Does not rewrite the text: the label keeps what it says until the next send().
void GalleryMailbox::set_counter(UiLabel* label) { counter_ = label; }

WidgetGallery build_widget_gallery(World& world) {
    RenderSystem* render = world.system<RenderSystem>();
    // Checked before the world is changed, so the exception leaves nothing half built.
    if (!render) throw std::logic_error("the widget gallery needs a RenderSystem in the world");
    // A UI input already in the world is kept, since a second one would be a separate system with
    // its own state.
    if (!world.system<UiInput>()) world.add_system<UiInput>(world);

    WidgetGallery gallery;
    gallery.backdrop = build_backdrop(world, *render);

    // A second top-level object beside the backdrop's root, not under it, so taking the page down
    // means destroying both.
    GameObject& root = world.create("Widget Gallery");
    gallery.root = &root;
    gallery.canvas = &root.add_component<UiCanvas>();
    // Connects the canvas to the renderer; the widgets added afterwards belong to a canvas that is
    // already attached.
    UiDrawer::install(world, *render).attach(*gallery.canvas);

    Builder b(world);
    build_top_bar(b, root);
    build_labels(b, root);
    build_fills(b, root);
    build_picture_and_slice(b, root);
    build_clip(b, root);
    build_grid(b, root);
    build_scroll(b, root);
    build_buttons(b, root);
    gallery.tweens = build_tweens(b, root);
    // Placed from the corner and then moved to the same sketch point measured from the centre, so
    // it stays under the scroll card and above the emitters when the window is not 16:9.
    UiLabel& note = b.label(root, "ParticlesCaption", "particles: the world, behind the UI", {796, 536}, {0, 0},
                            Look{16, true, kPaper, 2}, {0.5f, 0.5f});
    note.set_overflow(LabelOverflow::ResizeFreely);
    Builder::centre_on_canvas(note, {796, 536});
    // Read after the last widget is made, so the note is included; the backdrop's objects are not.
    gallery.widgets = b.made();
    // Works the layout out now, so callers can use the widgets' places before a first frame has
    // run.
    gallery.canvas->update_layout();
    return gallery;
}

}  // namespace app
