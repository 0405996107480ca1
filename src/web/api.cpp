// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The C API the page calls: plain values in, the view as UTF-8 JSON out.
// The page keeps no game rule; it shows the JSON and reports clicks.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/random.h"
#include "engine/room_file.h"
#include "engine/window_texts.h"
#include "model/utf8.h"
#include "screen/game_screen.h"
#include "web/json.h"

namespace {

struct Session {
    engine::PcgRandom Random;
    screen::GameScreen Game;
    explicit Session(std::uint64_t seed) : Random(seed), Game(Random) {}
};

std::unique_ptr<Session> session;
engine::Level classLevel = engine::GameLevel; // for the next start
std::string reply;                            // the last text handed out; valid until the next call

void Quote(std::string& out, std::string_view cp1252) {
    web::AppendJsonString(out, model::ToUtf8(cp1252));
}

class Json {
public:
    Json() { text_ = "{"; }
    Json& Text(const char* key, std::string_view cp1252) {
        Key(key);
        Quote(text_, cp1252);
        return *this;
    }
    Json& Flag(const char* key, bool value) {
        Key(key);
        text_ += value ? "true" : "false";
        return *this;
    }
    Json& Number(const char* key, std::int64_t value) {
        Key(key);
        text_ += std::to_string(value);
        return *this;
    }
    Json& Colour(const char* key, const model::Rgb& c) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c.R, c.G, c.B);
        return Text(key, hex);
    }
    template <typename List> Json& Texts(const char* key, const List& list) {
        Key(key);
        text_ += '[';
        bool first = true;
        for (const auto& item : list) {
            if (!first)
                text_ += ',';
            first = false;
            Quote(text_, item);
        }
        text_ += ']';
        return *this;
    }
    template <typename List> Json& Flags(const char* key, const List& list) {
        Key(key);
        text_ += '[';
        for (std::size_t i = 0; i < list.size(); ++i)
            text_ += (i ? "," : "") + std::string(list[i] ? "true" : "false");
        text_ += ']';
        return *this;
    }
    std::string Done() { return text_ + "}"; }

private:
    void Key(const char* key) {
        if (text_.size() > 1)
            text_ += ',';
        Quote(text_, key);
        text_ += ':';
    }
    std::string text_;
};

std::string ViewJson(const screen::View& v) {
    Json json;
    json.Text("versionsL", v.VersionText).Text("wwwL", v.WwwText).Colour("TitelP", v.TitleColour);
    json.Flag("WidmungsP", v.DedicationVisible).Flag("ArbeitsP", v.WorkVisible);
    json.Flag("AuswahlP", v.SelectionVisible);
    json.Text("AufgabeTitelL", v.TaskTitle).Text("AufgabeE", v.TaskLine);
    if (v.SetInput)
        json.Text("EingabeE", v.Input);
    json.Flag("EingabeReadOnly", v.InputReadOnly).Colour("EingabeColour", v.InputColour);
    json.Text("KontrollE", v.Control).Text("SpieltypL", v.GameType).Text("AuswahlL", v.Selection);
    json.Texts("HinweisM", v.Hints);
    json.Colour("PunkteP", v.PointsColour).Text("KommentarL", v.Comment);
    json.Number("PunkteL", v.Points)
        .Text("ErfolgsL", v.Tally)
        .Colour("ErfolgsColour", v.TallyColour);
    json.Flag("counting", v.Counting).Flag("vicP", v.Victory).Text("vic4L", v.VictoryText);
    json.Text("announce", v.Announce);
    json.Text("SpieltypBB", v.GameTypeToggle).Text("DezbruchBB", v.NumberKindToggle);
    json.Texts("families", v.FamilyCaptions).Flags("ticked", v.FamilyTicked);
    json.Text("StartBB", v.StartCaption).Flag("StartEnabled", v.StartEnabled);
    json.Flag("OpenEnabled", v.OpenEnabled).Text("default", v.DefaultButton);
    json.Text("focus", v.Focus).Text("message", v.Message).Texts("units", v.UnitKeys);
    json.Flag("ended", v.Ended);
    return json.Done();
}

screen::GameScreen* Game() {
    return session ? &session->Game : nullptr;
}

} // namespace

extern "C" {

// kind: 0 no settings file, 1 the file's Windows-1252 bytes, 2 UTF-8 text
// (what the page stored). The seed draws the game's random numbers.
void mw_start(const char* data, int length, int kind, double seed) {
    session = std::make_unique<Session>(static_cast<std::uint64_t>(seed));
    std::optional<std::string> settings;
    if (kind == 1 && length >= 0)
        settings = std::string(data, static_cast<std::size_t>(length));
    else if (kind == 2 && length >= 0)
        settings = model::FromUtf8(std::string_view(data, static_cast<std::size_t>(length)));
    session->Game.SetClassLevel(classLevel);
    session->Game.Start(settings);
}

// Before mw_start: the level of "?stufe=" (empty when not given), else of
// the room file's text beside the page (empty when there is none). Gives
// {"caption":"Klasse 5" or "", "fault": German or ""}.
const char* mw_class_level(const char* query, const char* room) {
    const std::string given = query != nullptr ? query : "";
    std::string fault;
    std::optional<engine::Level> level;
    if (!given.empty()) {
        level = engine::LevelByKey(given);
        if (!level)
            fault = "stufe ist 3/4, 5, 6 oder 7, nicht „" + given + "“";
    } else {
        const engine::RoomReading reading = engine::ReadRoomFile(room != nullptr ? room : "");
        level = reading.Settings.ClassLevel;
        if (!reading.Fault.empty())
            fault = "Die Datei „unterricht“ ist fehlerhaft: " + reading.Fault + ".";
    }
    classLevel = level.value_or(engine::GameLevel);
    reply = "{\"caption\":";
    web::AppendJsonString(reply, level ? std::string(engine::LevelName(*level)) : std::string());
    reply += ",\"fault\":";
    web::AppendJsonString(reply, fault);
    reply += '}';
    return reply.c_str();
}

// Missed kinds come back (?wiederholen=1), with the card file as stored in
// the page's localStorage, UTF-8 (ASCII in fact); right after mw_start.
void mw_returning(const char* cards) {
    if (Game())
        Game()->EnableReturning(cards ? std::string(cards) : std::string());
}

// The card file to store after a judgement; empty without mw_returning.
const char* mw_cards_text() {
    reply = Game() ? Game()->CardsText() : std::string();
    return reply.c_str();
}

// The view as JSON; its one-shot parts (input text, focus, message) go with it.
const char* mw_view() {
    if (!Game())
        return "{}";
    reply = ViewJson(Game()->Shown());
    Game()->Consumed();
    return reply.c_str();
}

void mw_start_click(const char* input) {
    if (Game())
        Game()->StartClick(model::FromUtf8(input != nullptr ? input : ""));
}

void mw_tick() {
    if (Game())
        Game()->Tick();
}

void mw_open() {
    if (Game())
        Game()->OpenSelection();
}

void mw_close() {
    if (Game())
        Game()->CloseSelection();
}

void mw_toggle_type() {
    if (Game())
        Game()->ToggleGameType();
}

void mw_toggle_kind() {
    if (Game())
        Game()->ToggleNumberKind();
}

void mw_tick_family(int family, int ticked) {
    if (Game())
        Game()->TickFamily(family, ticked != 0);
}

// The settings file's three lines as UTF-8, for the browser's storage.
const char* mw_save_text() {
    reply = Game() ? model::ToUtf8(Game()->SaveText()) : std::string();
    return reply.c_str();
}

void mw_saved(int stored) {
    if (Game())
        Game()->Saved(stored != 0);
}

// The dedication memo's lines, joined by line feeds.
const char* mw_dedication_text() {
    std::string text;
    for (std::string_view line : engine::DedicationLines)
        text += std::string(line) + "\n";
    reply = model::ToUtf8(text);
    return reply.c_str();
}

void mw_dedication() {
    if (Game())
        Game()->ToggleDedication();
}

void mw_end() {
    if (Game())
        Game()->End();
}

} // extern "C"
