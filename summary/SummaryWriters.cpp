/*
 * Renders a finished Summary as aligned text, tab-separated text, JSON or a single HTML page. The
 * text forms and the HTML table share CellLines, ChoiceText and ColumnTitle, so a change of
 * wording there reaches all of them, while the JSON is built from the figures themselves. Nothing
 * is computed anew about which variant is best; the writers rely on each row's cells and each
 * table's choices lying in the order of the summary's columns. Texts from the summary are escaped
 * for HTML at the point where they enter the markup.
 */
#include "SummaryWriters.h"

#include "ReportText.h"
#include "SpreadsheetText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {

// As the comparison's lines give their ratios.
constexpr int RatioDecimals = 5;
// Shown for a cell without any figure, so that it can be told from a cell whose text merely ends
// earlier than its neighbour's.
constexpr const char* NoFigures = "-";

// The separator is given as a point, so ratios read alike in all the text outputs and the chart:
// 0.9899 becomes "0.98990".
std::string Ratio(double value) { return FormatFixedNotation(value, RatioDecimals, "."); }

// Shows the interval between blocks, not the one within the pass, which appears only in the JSON.
// The count of agreeing passes is left out for a single pass, where it could only say 1 of 1.
std::string ComparisonText(const ComparisonCell& cell) {
  const ComparisonFigures& figures = cell.Newest.Figures;
  std::string text = Ratio(figures.Ratio) + " [" + Ratio(figures.BetweenBlocksLow) + ", " +
                     Ratio(figures.BetweenBlocksHigh) + "] " + cell.Newest.Verdict;
  if (cell.Passes > 1)
    text += " (" + std::to_string(cell.Agreeing) + " of " + std::to_string(cell.Passes) + " passes agree)";
  return text;
}

// One failed check makes the whole cell failed, and the largest error among the failed ones is
// shown. With errors 0.5 passed and 0.2 failed, the text gives 0.2.
std::string ValidationText(const ValidationCell& cell) {
  if (const std::optional<double> error = cell.LargestFailingError())
    return "failed, max error " + FormatExponentNotation(*error, ".");
  return "all " + std::to_string(cell.Checks.size()) + " checks passed";
}

// The tilde and the words keep this single-timing ratio from being read as a resolved comparison.
std::string BenchmarkText(const BenchmarkCell& cell) { return "~" + Ratio(cell.Relative) + " (benchmark only)"; }

// The bound's text follows the figure, as in "1.250 ULP (lower bound)", since the number alone
// does not say from which side it limits the error.
std::string AccuracyText(const AccuracyCell& cell) {
  return FormatFixedNotation(cell.Figure.MaxUlp, 3, ".") + " ULP " + cell.Figure.Bound;
}

// The comparison comes before the subtraction because the sizes are unsigned: a text longer than
// the width would otherwise ask for a huge number of spaces. Such a text is returned unchanged.
std::string Padded(const std::string& text, std::size_t width) {
  return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// The processor line up to its details, which the list above the tables
// gives in full: "AMD EPYC".
std::string ProcessorName(const std::string& processor) { return processor.substr(0, processor.find(" (")); }

// The rows of one table as lines of cells: a header, then each variant's
// lines, at least one.
std::vector<std::vector<std::string>> TableGrid(const Summary& summary, const SummaryTable& table) {
  // Two header lines, titles and then processors, followed by the variants' lines. Each line has
  // one cell more than there are columns, which AlignedTable needs to index its widths.
  std::vector<std::vector<std::string>> grid;
  // The empty first entry sits under "Variant" and keeps the processor names below their own
  // columns.
  std::vector<std::string> titles{"Variant"}, processors{""};
  for (const SummaryColumn& column : summary.Columns) {
    titles.push_back(ColumnTitle(column));
    processors.push_back(ProcessorName(column.Processor));
  }
  grid.push_back(titles);
  grid.push_back(processors);
  for (const SummaryRow& row : table.Rows) {
    std::vector<std::vector<std::string>> cells;
    // Starts at 1 so that a variant without figures in any column still gets its line.
    std::size_t height = 1;
    for (const SummaryCell& cell : row.Cells) {
      cells.push_back(CellLines(cell));
      height = std::max(height, cells.back().size());
    }
    for (std::size_t line = 0; line < height; ++line) {
      std::vector<std::string> out{line == 0 ? row.Variant : ""};
      // A short cell is filled up with empty texts, but one with no lines at all gets the dash on
      // the first line. Cells of two lines and none give text and "-", then text and an empty
      // cell.
      for (const auto& lines : cells) out.push_back(line < lines.size() ? lines[line] : (line == 0 ? NoFigures : ""));
      grid.push_back(std::move(out));
    }
  }
  return grid;
}

// Measures the whole grid before writing, as the widest cell of a column may come last, then adds
// the choices as plain lines below, outside the alignment.
std::string AlignedTable(const Summary& summary, const SummaryTable& table) {
  const auto grid = TableGrid(summary, table);
  std::vector<std::size_t> widths(grid.front().size(), 0);
  for (const auto& line : grid)
    for (std::size_t at = 0; at < line.size(); ++at) widths[at] = std::max(widths[at], line[at].size());
  std::string text = std::string(PrecisionWord(table.Kind)) + "\n";
  for (const auto& line : grid) {
    std::string out;
    for (std::size_t at = 0; at < line.size(); ++at) out += (at == 0 ? "" : "  ") + Padded(line[at], widths[at]);
    // Drops the padding after the last cell. For a line of spaces alone the search returns npos,
    // and npos + 1 wraps to 0, so the whole line is erased as intended.
    out.erase(out.find_last_not_of(' ') + 1);
    text += out + "\n";
  }
  for (std::size_t column = 0; column < summary.Columns.size(); ++column)
    text += "Choice on " + ColumnTitle(summary.Columns[column]) + ": " + ChoiceText(table.Choices[column]) + "\n";
  return text;
}

// One line per variant, however many figures its cells hold, with the precision repeated in the
// first field so that rows stay identifiable when SummaryText puts the tables directly after one
// another.
std::string TabSeparatedTable(const Summary& summary, const SummaryTable& table) {
  const std::string precision = PrecisionWord(table.Kind);
  // Puts tabs between fields only, with none at the end, so the number of fields is that of the
  // titles.
  auto line = [](const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t at = 0; at < fields.size(); ++at) out += (at == 0 ? "" : "\t") + fields[at];
    return out + "\n";
  };
  std::vector<std::string> titles{"Precision", "Variant"};
  for (const SummaryColumn& column : summary.Columns)
    titles.push_back(SpreadsheetText(ColumnTitle(column) + " " + column.Processor));
  std::string text = line(titles);
  for (const SummaryRow& row : table.Rows) {
    std::vector<std::string> fields{precision, SpreadsheetText(row.Variant)};
    for (const SummaryCell& cell : row.Cells) {
      // A cell's lines are joined with "; " because a line break would start a new row.
      std::string joined;
      for (const std::string& part : CellLines(cell)) joined += (joined.empty() ? "" : "; ") + part;
      fields.push_back(joined.empty() ? NoFigures : joined);
    }
    text += line(fields);
  }
  // "Choice" takes the variant's place, so each choice falls under the title of its column.
  std::vector<std::string> choices{precision, "Choice"};
  for (const SummaryChoice& choice : table.Choices) choices.push_back(SpreadsheetText(ChoiceText(choice)));
  return text + line(choices);
}

// The inner lists each start with a string and hold two entries, which makes nlohmann::json build
// an object rather than an array.
nlohmann::json SourceJson(const FigureSource& source) { return {{"file", source.File}, {"line", source.Line}}; }

// A figure the cell lacks has no key at all, not a null, so readers must test for its presence.
nlohmann::json CellJson(const SummaryCell& cell) {
  // Starts as an explicit object: a default json value would be written as null for a cell without
  // figures.
  nlohmann::json json = nlohmann::json::object();
  if (const auto& c = cell.Comparison) {
    const ComparisonFigures& f = c->Newest.Figures;
    // Pairs of numbers become two-element arrays, low before high.
    json["comparison"] = {{"ratio", f.Ratio},
                          {"withinPass", {f.WithinPassLow, f.WithinPassHigh}},
                          {"betweenBlocks", {f.BetweenBlocksLow, f.BetweenBlocksHigh}},
                          {"verdict", c->Newest.Verdict},
                          {"passes", c->Passes},
                          {"agreeing", c->Agreeing},
                          {"source", SourceJson(c->Source)}};
  }
  if (const auto& v = cell.Validation) {
    nlohmann::json checks = nlohmann::json::array();
    for (const CheckCell& check : v->Checks)
      checks.push_back(
          {{"passed", check.Figure.Passed}, {"maxError", check.Figure.MaxError}, {"source", SourceJson(check.Source)}});
    json["validation"] = {{"allPassed", v->AllPassed()}, {"checks", checks}};
    // Present only when a check failed, in line with "allPassed" being false.
    if (const std::optional<double> error = v->LargestFailingError()) json["validation"]["largestFailingError"] = *error;
  }
  if (const auto& b = cell.Benchmark)
    json["benchmark"] = {{"relative", b->Relative},
                         {"runtime", b->Runtime},
                         {"baselineRuntime", b->BaselineRuntime},
                         {"source", SourceJson(b->Source)},
                         {"baselineSource", SourceJson(b->BaselineSource)}};
  if (const auto& a = cell.Accuracy)
    json["accuracy"] = {{"maxUlp", a->Figure.MaxUlp}, {"bound", a->Figure.Bound}, {"source", SourceJson(a->Source)}};
  return json;
}

// Texts in HTML: the file's own characters never act as markup.
std::string Html(std::string_view text) {
  // Replaces character by character in one pass, so the ampersands it writes are not escaped
  // again: "a<b&c" becomes "a&lt;b&amp;c". Quotes are covered too, which makes the result usable
  // inside attributes. Other bytes, UTF-8 sequences included, go through as they are.
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// Embedded in the page, so the output needs no second file. The class names wrap, chosen, choices
// and warnings must match those written by HtmlTable and SummaryHtml; print rules undo the
// scrolling, which paper cannot offer.
constexpr const char* PageStyle = R"(
body { font-family: system-ui, sans-serif; margin: 1em; color: #111; background: #fff; }
h1 { font-size: 1.4em; } h2 { font-size: 1.15em; margin-top: 1.5em; }
.wrap { overflow-x: auto; }
table { border-collapse: collapse; font-size: 0.9em; }
th, td { border: 1px solid #999; padding: 0.3em 0.5em; vertical-align: top; text-align: left; }
th { background: #e8eef6; }
th small { font-weight: normal; color: #333; }
td div { white-space: nowrap; }
td.chosen { background: #fff1a8; outline: 2px solid #c89600; font-weight: bold; }
ul.choices li { margin: 0.2em 0; }
svg { max-width: 100%; height: auto; }
.warnings { color: #7a3b00; }
@media (max-width: 600px) { body { margin: 0.4em; } table { font-size: 0.78em; } }
@media print { .wrap { overflow: visible; } body { margin: 0; font-size: 9pt; } td.chosen { outline: 2px solid #000; }
  table, svg { page-break-inside: avoid; } }
)";

// One chart of a precision: every comparison's ratio as a dot on its
// between-blocks interval, a line per column and variant, 1 marked.
std::string RatioChart(const Summary& summary, const SummaryTable& table) {
  // A drawn line, copied out of the summary first because the common scale depends on all of them.
  struct Bar {
    std::string Label;
    double Low, Ratio, High;
    bool Chosen;
  };
  std::vector<Bar> bars;
  // Columns form the outer loop, so the variants of one machine class stand together and can be
  // compared at a glance.
  for (std::size_t column = 0; column < summary.Columns.size(); ++column)
    for (const SummaryRow& row : table.Rows)
      if (const auto& c = row.Cells[column].Comparison) {
        const ComparisonFigures& f = c->Newest.Figures;
        // One infinite or NaN value would spoil the scale shared by all bars, so such a comparison
        // is left out of the chart; the table still shows it.
        if (!std::isfinite(f.Ratio) || !std::isfinite(f.BetweenBlocksLow) || !std::isfinite(f.BetweenBlocksHigh))
          continue;
        // Coloured as chosen only for a resolved choice. A baseline that is merely kept is not
        // marked here, though HtmlTable does highlight its cell.
        bars.push_back({row.Variant + " · " + ColumnTitle(summary.Columns[column]), f.BetweenBlocksLow, f.Ratio,
                        f.BetweenBlocksHigh, table.Choices[column].Resolved && table.Choices[column].Variant == row.Variant});
      }
  if (bars.empty()) return "<p>No comparison in " + std::string(PrecisionWord(table.Kind)) + ".</p>\n";
  // Starting from 1 keeps the baseline's mark inside the chart even when all ratios lie on one
  // side of it.
  double low = 1, high = 1;
  for (const Bar& bar : bars) {
    low = std::min({low, bar.Low, bar.Ratio});
    high = std::max({high, bar.High, bar.Ratio});
  }
  // A tenth of the span on each side, and at least 1e-4, so the span is not zero when all values
  // are 1 and the division in x holds. Values from 0.97 to 1.02 give a pad of 0.005 and a scale
  // from 0.965 to 1.025.
  const double pad = std::max((high - low) * 0.1, 1e-4);
  low -= pad;
  high += pad;
  // Labels take the space left of 330, ending 8 before it, and the plot runs to 700 within the
  // fixed width of 720. The 30 added to the height makes room for the tick texts: three bars give
  // 10 + 60 + 30 = 100.
  constexpr double Left = 330, Right = 700, RowHeight = 20, Top = 10;
  const double height = Top + RowHeight * static_cast<double>(bars.size()) + 30;
  // Maps the padded scale linearly onto the plot. On a scale from 0.965 to 1.025 the ratio 1 lands
  // at 330 + 0.035 / 0.06 * 370, about 545.8.
  auto x = [&](double ratio) { return Left + (ratio - low) / (high - low) * (Right - Left); };
  // SVG coordinates need a point as the decimal separator.
  auto number = [](double value) { return FormatFixedNotation(value, 1, "."); };
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 720 " + number(height) +
                    "\" role=\"img\" aria-label=\"Ratios to the baseline in " + PrecisionWord(table.Kind) + "\">\n";
  svg += "<rect x=\"0\" y=\"0\" width=\"720\" height=\"" + number(height) + "\" fill=\"#fff\"/>\n";
  const double bottom = Top + RowHeight * static_cast<double>(bars.size());
  svg += "<line x1=\"" + number(x(1)) + "\" y1=\"" + number(Top) + "\" x2=\"" + number(x(1)) + "\" y2=\"" +
         number(bottom) + "\" stroke=\"#666\" stroke-dasharray=\"4 3\"/>\n";
  // Five ticks at equal steps from end to end, not at round values: a scale from 0.965 to 1.025
  // gets 0.965, 0.98, 0.995, 1.01 and 1.025.
  for (int tick = 0; tick <= 4; ++tick) {
    const double ratio = low + (high - low) * tick / 4;
    svg += "<text x=\"" + number(x(ratio)) + "\" y=\"" + number(bottom + 18) +
           "\" font-size=\"11\" text-anchor=\"middle\" fill=\"#333\">" + Ratio(ratio) + "</text>\n";
  }
  for (std::size_t at = 0; at < bars.size(); ++at) {
    const Bar& bar = bars[at];
    // The middle of the row: the first bar lies at 20, the second at 40. The label is set 4 lower
    // because SVG places text by its baseline.
    const double y = Top + RowHeight * (static_cast<double>(at) + 0.5);
    const char* colour = bar.Chosen ? "#c85a00" : "#1f5fa8";
    svg += "<text x=\"" + number(Left - 8) + "\" y=\"" + number(y + 4) +
           "\" font-size=\"11\" text-anchor=\"end\" fill=\"#111\">" + Html(bar.Label) + "</text>\n";
    svg += "<line x1=\"" + number(x(bar.Low)) + "\" y1=\"" + number(y) + "\" x2=\"" + number(x(bar.High)) +
           "\" y2=\"" + number(y) + "\" stroke=\"" + colour + "\" stroke-width=\"3\"/>\n";
    // Written after the interval, as SVG paints later elements on top and the dot must stay
    // visible.
    svg += "<circle cx=\"" + number(x(bar.Ratio)) + "\" cy=\"" + number(y) + "\" r=\"4\" fill=\"" + colour + "\"/>\n";
  }
  return svg + "</svg>\n";
}

// The table sits in a scrolling wrapper because its cell lines do not wrap and many columns would
// overrun a narrow screen.
std::string HtmlTable(const Summary& summary, const SummaryTable& table) {
  std::string html = "<div class=\"wrap\"><table>\n<thead><tr><th>Variant</th>";
  for (const SummaryColumn& column : summary.Columns)
    html += "<th>" + Html(ColumnTitle(column)) + "<br><small>" + Html(column.Processor) + "</small></th>";
  html += "</tr></thead>\n<tbody>\n";
  for (const SummaryRow& row : table.Rows) {
    html += "<tr><th>" + Html(row.Variant) + "</th>";
    for (std::size_t column = 0; column < row.Cells.size(); ++column) {
      const std::vector<std::string> lines = CellLines(row.Cells[column]);
      // Marks the choice whether resolved or not, so a kept baseline is highlighted too. A cell
      // without figures is never marked; the list below the table still names that choice.
      const bool chosen = table.Choices[column].Variant == row.Variant && !lines.empty();
      html += chosen ? "<td class=\"chosen\">" : "<td>";
      if (lines.empty()) html += NoFigures;
      for (const std::string& line : lines) html += "<div>" + Html(line) + "</div>";
      html += "</td>";
    }
    html += "</tr>\n";
  }
  html += "</tbody></table></div>\n<ul class=\"choices\">\n";
  for (std::size_t column = 0; column < summary.Columns.size(); ++column)
    html += "<li>Choice on " + Html(ColumnTitle(summary.Columns[column])) + ": <strong>" +
            Html(ChoiceText(table.Choices[column])) + "</strong></li>\n";
  return html + "</ul>\n";
}

}  // namespace

// The order of the lines is the same in every cell, with the comparison or, for want of one, the
// benchmark telling the speed. An empty result means no figures, which the callers replace with a
// dash.
std::vector<std::string> CellLines(const SummaryCell& cell) {
  std::vector<std::string> lines;
  if (cell.Comparison) lines.push_back(ComparisonText(*cell.Comparison));
  if (cell.Validation) lines.push_back(ValidationText(*cell.Validation));
  if (cell.Benchmark) lines.push_back(BenchmarkText(*cell.Benchmark));
  if (cell.Accuracy) lines.push_back(AccuracyText(*cell.Accuracy));
  return lines;
}

std::string ChoiceText(const SummaryChoice& choice) { return choice.Variant + ": " + choice.Strength; }

// The version belongs in the title because two columns may share a label and differ in nothing
// else.
std::string ColumnTitle(const SummaryColumn& column) { return column.Label + " (" + column.Version + ")"; }

// The tab-separated form has no list of processors, since its titles carry them in full, and no
// blank lines between tables. Warnings appear in neither form, so the caller has to report them.
std::string SummaryText(const Summary& summary, bool tabSeparated) {
  std::string text;
  if (!tabSeparated) {
    text += "Processors\n";
    for (const SummaryColumn& column : summary.Columns) text += "  " + ColumnTitle(column) + ": " + column.Processor + "\n";
  }
  for (const SummaryTable& table : summary.Tables) {
    if (!tabSeparated) text += "\n";
    text += tabSeparated ? TabSeparatedTable(summary, table) : AlignedTable(summary, table);
  }
  return text;
}

// Cells and choices carry no column name: the entry at a position belongs to the column at the
// same position in "columns".
std::string SummaryJson(const Summary& summary) {
  nlohmann::json columns = nlohmann::json::array();
  for (const SummaryColumn& column : summary.Columns)
    columns.push_back({{"label", column.Label},
                       {"version", column.Version},
                       {"processor", column.Processor},
                       {"operatingSystem", column.OperatingSystem}});
  nlohmann::json tables = nlohmann::json::array();
  for (const SummaryTable& table : summary.Tables) {
    nlohmann::json rows = nlohmann::json::array();
    for (const SummaryRow& row : table.Rows) {
      nlohmann::json cells = nlohmann::json::array();
      for (const SummaryCell& cell : row.Cells) cells.push_back(CellJson(cell));
      rows.push_back({{"variant", row.Variant}, {"cells", cells}});
    }
    nlohmann::json choices = nlohmann::json::array();
    for (const SummaryChoice& choice : table.Choices) {
      nlohmann::json json = {{"variant", choice.Variant}, {"strength", choice.Strength}, {"resolved", choice.Resolved}};
      // Set only for a resolved choice, so a kept baseline has no "ratio" key.
      if (choice.Ratio) json["ratio"] = *choice.Ratio;
      choices.push_back(json);
    }
    tables.push_back({{"precision", PrecisionWord(table.Kind)}, {"rows", rows}, {"choices", choices}});
  }
  // The dump is told to replace bytes that are not valid UTF-8; with the library's default
  // handling it would throw, and one odd name in a file would cost the whole output.
  const nlohmann::json document = {{"summary", {{"blocks", summary.Blocks},
                                                {"duplicateBlocks", summary.DuplicateBlocks},
                                                {"warnings", summary.Warnings},
                                                {"columns", columns},
                                                {"tables", tables}}}};
  // Non-finite figures, which a file may hold, become null rather than invalid JSON.
  return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Builds a complete page with its style and charts inline. Fixed wording and numbers are added
// directly, while warnings pass through Html here and the summary's other texts in HtmlTable and
// RatioChart.
std::string SummaryHtml(const Summary& summary) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>Arcsine variants across processors</title>\n<style>" +
      std::string(PageStyle) + "</style>\n</head>\n<body>\n<h1>Arcsine variants across processors</h1>\n";
  // Counts the blocks left after duplicates were dropped, and the columns, where two versions on
  // one processor class count as two.
  html += "<p>" + std::to_string(summary.Blocks) + " result blocks from " + std::to_string(summary.Columns.size()) +
          " processor classes. Ratios are runtime over the baseline's with the interval between blocks of the "
          "pass; the highlighted cell of each column is its choice.</p>\n";
  for (const SummaryTable& table : summary.Tables) {
    const std::string precision = PrecisionWord(table.Kind);
    html += "<h2>" + precision + "</h2>\n" + HtmlTable(summary, table) + RatioChart(summary, table);
  }
  // The section is left out when there is nothing to warn of, so an empty heading never appears.
  if (!summary.Warnings.empty()) {
    html += "<h2>Warnings</h2>\n<ul class=\"warnings\">\n";
    for (const std::string& warning : summary.Warnings) html += "<li>" + Html(warning) + "</li>\n";
    html += "</ul>\n";
  }
  return html + "</body>\n</html>\n";
}
