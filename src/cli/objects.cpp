// The one serializer of the commands' JSON objects, on RapidJSON's streaming writer.
#include "cli/objects.h"

#include "cli/cli.h"

// RapidJSON 1.1 (Debian 12's) computes `stackTop_ + size` on its stack's null pointer before the
// stack's first allocation (internal/stack.h, Reserve), which the undefined-behaviour sanitizer of
// clang reports; the sum is only compared, never used. Its functions are built without that check.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#endif
#include <rapidjson/writer.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif

#include <algorithm>
#include <cstring>
#include <vector>

namespace cli {
namespace {

// Where the writer puts its bytes. They are kept as char8_t, which no other object can alias:
// through a char buffer (RapidJSON's StringBuffer) the compiler must reload the place of the next
// byte after every byte written, and that load was most of the time a JSON list took.
class JsonOutput {
public:
    using Ch = char;
    void Reserve(std::size_t count) {
        if (Bytes.size() - Size < count) [[unlikely]]
            Grow(count);
    }
    void PutUnsafe(char c) { Bytes[Size++] = static_cast<char8_t>(c); }
    void Put(char c) {
        Reserve(1);
        PutUnsafe(c);
    }
    void Flush() {}
    void Clear() { Size = 0; }
    std::string Text() const {
        std::string text(Size, '\0');
        std::memcpy(text.data(), Bytes.data(), Size);
        return text;
    }

private:
    // Out of the writer's loops, which call Reserve for every token.
    [[gnu::noinline]] void Grow(std::size_t count) {
        Bytes.resize(std::max(2 * Bytes.size(), Size + count));
    }
    std::vector<char8_t> Bytes = std::vector<char8_t>(4096);
    std::size_t Size = 0;
};

// The writer reserves room before it writes a token, and then writes byte by byte unchecked.
[[maybe_unused]] void PutReserve(JsonOutput &out, std::size_t count) {
    out.Reserve(count);
}
[[maybe_unused]] void PutUnsafe(JsonOutput &out, char c) {
    out.PutUnsafe(c);
}

// One object being written, key by key. The buffer and the writer's stack are kept from one
// object to the next, so that a long list allocates them once.
class ObjectWriter {
public:
    explicit ObjectWriter(std::size_t line) : Buffer(KeptBuffer()), Writer(KeptWriter()) {
        Buffer.Clear();
        Writer.Reset(Buffer);
        Writer.StartObject();
        if (line > 0) {
            Key("line");
            Writer.Uint64(line);
        }
        Key("format");
        Writer.Int(JsonFormat);
    }
    void Key(std::string_view key) {
        Writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
    }
    void String(std::string_view text) {
        if (IsWellFormedUtf8(text)) {
            Writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
            return;
        }
        const auto replaced = WellFormedUtf8(text);
        Writer.String(replaced.data(), static_cast<rapidjson::SizeType>(replaced.size()));
    }
    void OptionalString(const std::optional<std::string_view> &text) {
        text ? String(*text) : Null();
    }
    void Strings(const std::vector<std::string_view> &texts) {
        Writer.StartArray();
        for (const auto text : texts)
            String(text);
        Writer.EndArray();
    }
    // The exact digits, as a number token of the writer's.
    void Number(Decimal value) {
        const auto text = NumberText(value);
        Writer.RawValue(text.data(), text.size(), rapidjson::kNumberType);
    }
    void Number(const std::optional<Decimal> &value) { value ? Number(*value) : Null(); }
    void Int(int value) { Writer.Int(value); }
    void Int(const std::optional<int> &value) { value ? Int(*value) : Null(); }
    void Bool(bool value) { Writer.Bool(value); }
    void Bool(const std::optional<bool> &value) { value ? Bool(*value) : Null(); }
    void Null() { Writer.Null(); }
    void StartArray() { Writer.StartArray(); }
    void EndArray() { Writer.EndArray(); }
    void StartObject() { Writer.StartObject(); }
    void EndObject() { Writer.EndObject(); }
    std::string Finish() {
        Writer.EndObject();
        Buffer.Put('\n');
        return Buffer.Text();
    }

private:
    using JsonWriter = rapidjson::Writer<JsonOutput>;
    static JsonOutput &KeptBuffer() {
        thread_local JsonOutput buffer;
        return buffer;
    }
    static JsonWriter &KeptWriter() {
        thread_local JsonWriter writer;
        return writer;
    }
    JsonOutput &Buffer;
    JsonWriter &Writer;
};

// The number keys of a reading are written where their names sort among the others.
void MaxMin(ObjectWriter &out, const ReadingNumbers &numbers) {
    out.Key("maxOhms");
    out.Number(numbers.MaxOhms);
    out.Key("minOhms");
    out.Number(numbers.MinOhms);
}

void Series(ObjectWriter &out, const ReadingNumbers &numbers) {
    out.Key("series");
    if (numbers.Series)
        out.Strings(*numbers.Series);
    else
        out.Null();
}

void SmdReading(ObjectWriter &out, const SmdReadingObject &reading) {
    out.Key("kind");
    out.String(reading.Kind);
    out.Key("ohms");
    out.Number(reading.Ohms);
    out.Key("series");
    out.Strings(reading.Series);
    out.Key("text");
    out.String(reading.Text);
    out.Key("usualTolerancePercent");
    out.Number(reading.UsualTolerancePercent);
}

} // namespace

std::string NumberText(Decimal value) {
    value = colourcode::Normalised(value);
    // Positional where that stays short (every value a resistor code gives), else with an exponent.
    if (value.Exponent >= -20 && value.Exponent <= 20)
        return colourcode::DecimalText(value);
    return std::to_string(value.Significand) + "e" + std::to_string(value.Exponent);
}

std::string Json(const ColourReadingObject &object, std::size_t line) {
    ObjectWriter out(line);
    out.Key("bands");
    out.Int(object.Bands);
    out.Key("cells");
    out.StartArray();
    for (const auto &cell : object.Cells) {
        out.StartObject();
        out.Key("text");
        out.String(cell.Text);
        out.Key("visible");
        out.Bool(cell.Visible);
        out.EndObject();
    }
    out.EndArray();
    MaxMin(out, object.Numbers);
    out.Key("nearby");
    out.StartArray();
    for (const auto &near : object.Nearby) {
        out.StartObject();
        out.Key("band");
        out.Int(near.Band);
        out.Key("colours");
        out.Strings(near.Colours);
        out.Key("meant");
        out.String(near.Meant);
        out.Key("ohms");
        out.Number(near.Ohms);
        out.Key("read");
        out.String(near.Read);
        out.Key("text");
        out.String(near.Text);
        out.EndObject();
    }
    out.EndArray();
    out.Key("ohms");
    out.Number(object.Numbers.Ohms);
    out.Key("rejected");
    out.StartArray();
    for (const auto &band : object.Rejected) {
        out.StartObject();
        out.Key("band");
        out.Int(band.Band);
        out.Key("message");
        out.String(band.Message);
        out.Key("reason");
        out.String(band.Reason);
        out.Key("suggestion");
        out.OptionalString(band.Suggestion);
        out.Key("text");
        out.String(band.Text);
        out.EndObject();
    }
    out.EndArray();
    out.Key("reverse");
    if (const auto &reverse = object.Reverse) {
        out.StartObject();
        out.Key("colours");
        out.Strings(reverse->Colours);
        MaxMin(out, reverse->Numbers);
        out.Key("ohms");
        out.Number(reverse->Numbers.Ohms);
        Series(out, reverse->Numbers);
        out.Key("standard");
        out.Bool(reverse->Standard);
        out.Key("temperatureCoefficientPpm");
        out.Int(reverse->Numbers.TemperatureCoefficientPpm);
        out.Key("text");
        out.String(reverse->Text);
        out.Key("tolerancePercent");
        out.Number(reverse->Numbers.TolerancePercent);
        out.EndObject();
    } else {
        out.Null();
    }
    Series(out, object.Numbers);
    out.Key("standard");
    out.Bool(object.Standard);
    out.Key("temperatureCoefficient");
    out.String(object.TemperatureCoefficient);
    out.Key("temperatureCoefficientPpm");
    out.Int(object.Numbers.TemperatureCoefficientPpm);
    out.Key("text");
    out.String(object.Text);
    out.Key("tolerance");
    out.String(object.Tolerance);
    out.Key("tolerancePercent");
    out.Number(object.Numbers.TolerancePercent);
    out.Key("warnings");
    out.Strings(object.Warnings);
    return out.Finish();
}

std::string Json(const SmdDecodingObject &object, std::size_t line) {
    // The first reading's keys, then the code and the other readings, as this object always was.
    ObjectWriter out(line);
    SmdReading(out, object.First);
    out.Key("code");
    out.String(object.Code);
    out.Key("alternatives");
    out.StartArray();
    for (const auto &alternative : object.Alternatives) {
        out.StartObject();
        SmdReading(out, alternative);
        out.EndObject();
    }
    out.EndArray();
    return out.Finish();
}

std::string Json(const EncodingObject &object, std::size_t line) {
    ObjectWriter out(line);
    out.Key("bands");
    out.Int(object.Bands);
    out.Key("colours");
    out.Strings(object.Colours);
    out.Key("ohms");
    out.Number(object.Ohms);
    out.Key("temperatureCoefficientPpm");
    out.Number(object.TemperatureCoefficientPpm);
    out.Key("text");
    out.String(object.Text);
    out.Key("tolerancePercent");
    out.Number(object.TolerancePercent);
    return out.Finish();
}

std::string Json(const SmdEncodingObject &object, std::size_t line) {
    ObjectWriter out(line);
    out.Key("codes");
    out.StartArray();
    for (const auto &code : object.Codes) {
        out.StartObject();
        out.Key("code");
        out.String(code.Code);
        out.Key("kind");
        out.String(code.Kind);
        out.EndObject();
    }
    out.EndArray();
    out.Key("ohms");
    out.Number(object.Ohms);
    out.Key("text");
    out.String(object.Text);
    return out.Finish();
}

std::string Json(const std::vector<Refusal> &refusals, std::size_t line) {
    ObjectWriter out(line);
    out.Key("refused");
    out.StartArray();
    for (const auto &refusal : refusals) {
        out.StartObject();
        if (!refusal.ExactBands.empty()) {
            out.Key("exactBands");
            out.StartArray();
            for (const auto bands : refusal.ExactBands)
                out.Int(bands);
            out.EndArray();
        }
        out.Key("message");
        out.String(refusal.Message);
        out.Key("nearest");
        out.StartArray();
        for (const auto &value : refusal.Nearest)
            out.Number(value);
        out.EndArray();
        out.Key("what");
        out.String(refusal.What);
        out.EndObject();
    }
    out.EndArray();
    return out.Finish();
}

} // namespace cli
