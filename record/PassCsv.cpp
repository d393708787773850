/*
 * Turns a pass record into comma-separated text and writes it through the writer that the --csv
 * option makes. FigureNames first walks all rows to fix the figure columns, then PassCsvText fills
 * each row against that list, so every line has the same number of fields. Text fields go through
 * TextField and figures through FigureField, and AppendLine joins them.
 */
#include "PassCsv.h"

#include "Files.h"
#include "PassWriters.h"
#include "SpreadsheetText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view LineEnd = "\r\n";

// Quoted when it holds a comma, a quote or a line break, its quotes doubled.
std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  // The text a"b comes out as "a""b", while plain text has already returned unchanged above.
  for (const char character : text) quoted.append(character == '"' ? 2 : 1, character);
  return quoted + '"';
}

// The formula treatment sees the raw text: after quoting, the first character could be a quote and
// hide a formula's start.
std::string TextField(std::string_view text) { return CsvField(SpreadsheetText(text)); }

// As the JSON document writes the number.
std::string FigureField(const FigureValue& value) {
  return std::visit([](auto number) { return nlohmann::json(number).dump(); }, value);
}

// The views own no characters, so the rows must outlive the list. A name is added once, at its
// first appearance, which settles the column order.
std::vector<std::string_view> FigureNames(const std::vector<ResultRow>& rows) {
  std::vector<std::string_view> names;
  for (const ResultRow& row : rows)
    for (const NamedFigure& figure : row.Figures)
      if (std::ranges::find(names, figure.Name) == names.end()) names.push_back(figure.Name);
  return names;
}

void AppendLine(std::string& text, const std::vector<std::string>& fields) {
  for (std::size_t at = 0; at < fields.size(); ++at) text.append(at == 0 ? "" : ",").append(fields[at]);
  text.append(LineEnd);
}

class CsvWriter final : public OutputFileWriter {
 public:
  using OutputFileWriter::OutputFileWriter;

 private:
  void WriteFile(const FinishedPass& pass, const std::string& fileName) const override {
    WriteOutputFile(fileName, PassCsvText(pass.Record));
  }
};

}  // namespace

std::string PassCsvText(const PassRecord& record) {
  const std::vector<std::string_view> names = FigureNames(record.Rows);
  std::vector<std::string> header{"variant", "precision", "kind"};
  header.insert(header.end(), names.begin(), names.end());
  header.insert(header.end(), {"verdict", "text"});
  std::string text;
  AppendLine(text, header);
  for (const ResultRow& row : record.Rows) {
    std::vector<std::string> fields{TextField(row.Variant), TextField(PrecisionWord(row.Kind)), TextField(row.What)};
    for (const std::string_view name : names) {
      const std::optional<FigureValue> figure = FigureOf(row, name);
      // A missing figure still takes its place as an empty field. With columns maxUlp and inputs,
      // a row holding only inputs 5 gives an empty field, then 5, and the verdict stays in its
      // column.
      fields.push_back(figure ? FigureField(*figure) : std::string());
    }
    fields.push_back(TextField(row.Verdict));
    fields.push_back(TextField(row.Text));
    AppendLine(text, fields);
  }
  return text;
}

std::unique_ptr<PassWriter> MakeCsvWriter(const OutputTarget& target, const WriterContext& context) {
  return MakeOutputWriter<CsvWriter>(target, context);
}
