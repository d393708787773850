#include "PassPlot.h"

#include "CheckParameters.h"
#include "ComparisonChart.h"
#include "ComparisonStatistics.h"
#include "Files.h"
#include "LocalText.h"
#include "PassTable.h"
#include "ReportText.h"
#include "PassView.h"
#include "RuntimeStatistics.h"

#include <QApplication>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

constexpr int PlotWidth = 960;
constexpr int BenchmarkChartHeight = 540;
constexpr int SweepChartHeight = 320;
constexpr int AccuracyChartHeight = 480;
// The accuracy chart's series, one drawn over the other: each a little
// thinner, so that routines with the same errors all stay visible.
constexpr double WidestSeriesLine = 5;
constexpr double SeriesLineNarrowing = 0.75;
constexpr double MarkerBeyondLine = 3;
// The log axes end a little beyond the values, the error axis at least at
// 0.1; an error of 0 has no place on it and is shown at the smallest.
constexpr double ErrorAxisStart = 0.1;
constexpr double SmallestErrorShown = 1E-3;
constexpr double LogAxisMargin = 2;
// Room on the right for the label of 1 - |x| = 1 at the axis' end, and a
// label every second power of ten: the Extended chart spans twenty.
constexpr int AccuracyChartRightMargin = 24;
constexpr double DistanceAxisBase = 100;
constexpr int ComparisonChartHeight = 360;
// The within-pass interval as a thick bar, the between-blocks interval as a
// thin line with caps over it.
constexpr double WithinPassLineWidth = 6;
constexpr double ComparisonMarkerSize = 8;
constexpr double ComparisonCapHalfWidth = 0.08;
// Room above and below the widest interval, as a share of the span shown.
constexpr double RatioMargin = 0.1;
// The share of a category's width that its group of bars takes; each of the
// group's bars takes an equal part of it.
constexpr double BarGroupWidth = 0.75;
// Half the width of the short strokes that end a range line, in categories.
constexpr double RangeCapHalfWidth = 0.03;
constexpr double RangeLineWidth = 1.5;
// Room above the highest range line.
constexpr double ValueHeadroom = 1.1;

// A chart on a white ground, as the window's own.
QChart* NewChart(const QString& title) {
  auto* chart = new QChart();
  chart->setTitle(title);
  chart->setBackgroundRoundness(0);
  chart->setBackgroundBrush(Qt::white);
  return chart;
}

void HideFromLegend(QChart* chart, QAbstractSeries* series) {
  for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
}

std::vector<std::string> VariantsInOrder(const PassRecord& record) {
  std::vector<std::string> variants;
  for (const TimedRunRecord& run : record.TimedRuns)
    if (std::find(variants.begin(), variants.end(), run.Variant) == variants.end()) variants.push_back(run.Variant);
  return variants;
}

const TimedRunRecord* FindRun(const PassRecord& record, const std::string& variant, Precision precision) {
  for (const TimedRunRecord& run : record.TimedRuns)
    if (run.Variant == variant && run.Kind == precision) return &run;
  return nullptr;
}

// The range line of one bar: a stroke across at each end, joined upright.
QLineSeries* RangeLine(double centre, double minimum, double maximum, double capHalfWidth = RangeCapHalfWidth) {
  auto* line = new QLineSeries();
  for (const auto& [x, y] : {std::pair{centre - capHalfWidth, minimum}, {centre + capHalfWidth, minimum},
                              {centre, minimum}, {centre, maximum}, {centre - capHalfWidth, maximum},
                              {centre + capHalfWidth, maximum}})
    line->append(x, y);
  QPen pen(Qt::black);
  pen.setWidthF(RangeLineWidth);
  line->setPen(pen);
  return line;
}

struct VerdictColour {
  ComparisonVerdict Verdict;
  QColor Shown;
};

const VerdictColour VerdictColours[] = {
    {ComparisonVerdict::Faster, QColor(0, 160, 0)},          {ComparisonVerdict::Slower, QColor(220, 0, 0)},
    {ComparisonVerdict::NotResolved, QColor(255, 150, 0)},   {ComparisonVerdict::IdenticalCode, QColor(150, 0, 170)},
    {ComparisonVerdict::Reference, QColor(0, 0, 0)},
};

const QColor WithinPassColour(90, 140, 200);

// The verdict's row of the colour table.
std::size_t VerdictSlot(std::string_view verdict) {
  for (std::size_t slot = 0; slot < std::size(VerdictColours); ++slot)
    if (verdict == ComparisonVerdictText(VerdictColours[slot].Verdict)) return slot;
  throw std::invalid_argument("No colour for the verdict \"" + std::string(verdict) + "\"");
}

// Added to the chart on both axes; in the legend under its name, or not at all.
void AddSeries(QChart* chart, QAbstractSeries* series, const std::vector<QAbstractAxis*>& axes, const QString& name) {
  chart->addSeries(series);
  for (QAbstractAxis* axis : axes) series->attachAxis(axis);
  if (name.isEmpty())
    HideFromLegend(chart, series);
  else
    series->setName(name);
}

QString FloorText() { return QString::number(100 * ComparisonFloor, 'g', 3); }

// Each routine's median ratio with its two intervals, over the floor as a
// band about 1; a category for each routine, under its label.
QChart* RatioChart(const QString& title, const std::vector<ComparedRoutine>& routines, const QStringList& labels) {
  QChart* chart = NewChart(title);
  auto* variantAxis = new QBarCategoryAxis();
  variantAxis->append(labels);
  auto* ratioAxis = new QValueAxis();
  ratioAxis->setTitleText(QStringLiteral("Runtime ratio"));
  ratioAxis->setLabelFormat(QStringLiteral("%.4f"));
  chart->addAxis(variantAxis, Qt::AlignBottom);
  chart->addAxis(ratioAxis, Qt::AlignLeft);
  const std::vector<QAbstractAxis*> axes{variantAxis, ratioAxis};

  // The floor as a band about 1, across every category.
  const double left = -0.5, right = static_cast<double>(routines.size()) - 0.5;
  auto* upper = new QLineSeries(chart);
  auto* lower = new QLineSeries(chart);
  upper->append({QPointF(left, 1 + ComparisonFloor), QPointF(right, 1 + ComparisonFloor)});
  lower->append({QPointF(left, 1 - ComparisonFloor), QPointF(right, 1 - ComparisonFloor)});
  auto* band = new QAreaSeries(upper, lower);
  band->setColor(QColor(220, 220, 220));
  band->setBorderColor(QColor(190, 190, 190));
  AddSeries(chart, band, axes, QStringLiteral("floor, 1 \u00b1 %1 %").arg(FloorText()));

  double lowest = 1 - ComparisonFloor, highest = 1 + ComparisonFloor;
  // The medians of each verdict in its colour, under its name.
  std::vector<QScatterSeries*> medians;
  for (const VerdictColour& row : VerdictColours) {
    auto* series = new QScatterSeries();
    series->setMarkerSize(ComparisonMarkerSize);
    series->setColor(row.Shown);
    series->setName(QString::fromLatin1(ComparisonVerdictText(row.Verdict)));
    medians.push_back(series);
  }
  // The intervals under the medians: a pass's intervals are often far
  // shorter than the floor's band, and the wide caps still show where they lie.
  for (std::size_t category = 0; category < routines.size(); ++category) {
    const ComparisonFigures& figures = routines[category].Figures;
    const auto centre = static_cast<double>(category);
    auto* withinPass = new QLineSeries();
    withinPass->append({QPointF(centre, figures.WithinPassLow), QPointF(centre, figures.WithinPassHigh)});
    QPen thick(WithinPassColour);
    thick.setWidthF(WithinPassLineWidth);
    withinPass->setPen(thick);
    AddSeries(chart, withinPass, axes, category == 0 ? QStringLiteral("within pass") : QString());
    medians[VerdictSlot(routines[category].Verdict)]->append(centre, figures.Ratio);
    lowest = std::min({lowest, figures.BetweenBlocksLow, figures.WithinPassLow, figures.Ratio});
    highest = std::max({highest, figures.BetweenBlocksHigh, figures.WithinPassHigh, figures.Ratio});
  }
  for (std::size_t category = 0; category < routines.size(); ++category) {
    const ComparisonFigures& figures = routines[category].Figures;
    AddSeries(chart,
              RangeLine(static_cast<double>(category), figures.BetweenBlocksLow, figures.BetweenBlocksHigh,
                        ComparisonCapHalfWidth),
              axes, category == 0 ? QStringLiteral("between blocks") : QString());
  }
  for (QScatterSeries* series : medians) {
    if (series->count() == 0)
      delete series;
    else
      AddSeries(chart, series, axes, series->name());
  }
  const double margin = (highest - lowest) * RatioMargin;
  ratioAxis->setRange(lowest - margin, highest + margin);
  ratioAxis->applyNiceNumbers();
  return chart;
}

QChart* ComparisonChart(const ComparisonOutcome& comparison) {
  const std::size_t rounds = comparison.Routines.front().RoundRatios.size();
  QStringList variants;
  for (const ComparedRoutine& routine : comparison.Routines) variants.append(FromText(routine.Variant));
  return RatioChart(QStringLiteral("Compare All, %1: runtime over the baseline's, median of %2 rounds of "
                                   "chunks of %3 passes")
                        .arg(QString::fromLatin1(PrecisionWord(comparison.Kind)))
                        .arg(rounds)
                        .arg(comparison.ChunkPasses),
                    comparison.Routines, variants);
}

QChart* BenchmarkChart(const PassRecord& record) {
  const TimedRunRecord& first = record.TimedRuns.front();
  const std::size_t repetitions = first.Runtimes.size();
  QChart* chart = NewChart(QStringLiteral("Benchmark All: median runtime of %1 %2 of %3 passes; "
                                          "lines from the fastest to the slowest")
                               .arg(repetitions)
                               .arg(repetitions == 1 ? QStringLiteral("repetition") : QStringLiteral("repetitions"))
                               .arg(first.Passes));
  const std::vector<std::string> variants = VariantsInOrder(record);
  auto* bars = new QBarSeries();
  bars->setBarWidth(BarGroupWidth);
  double highest = 0;
  std::vector<QLineSeries*> ranges;
  const auto setCount = static_cast<double>(std::size(AllPassPrecisions));
  for (std::size_t set = 0; set < std::size(AllPassPrecisions); ++set) {
    const Precision precision = AllPassPrecisions[set];
    auto* medians = new QBarSet(QString::fromLatin1(PrecisionWord(precision)));
    for (std::size_t category = 0; category < variants.size(); ++category) {
      const TimedRunRecord* run = FindRun(record, variants[category], precision);
      if (run == nullptr) {
        medians->append(0);
        continue;
      }
      const RuntimeSummary summary = SummariseRuntimes(run->Runtimes);
      medians->append(run->Median);
      highest = std::max(highest, summary.Maximum);
      // Bar `set` of the group centred on the category's index.
      const double centre = static_cast<double>(category) - BarGroupWidth / 2 +
                            (static_cast<double>(set) + 0.5) * BarGroupWidth / setCount;
      ranges.push_back(RangeLine(centre, summary.Minimum, summary.Maximum));
    }
    bars->append(medians);
  }
  chart->addSeries(bars);
  auto* variantAxis = new QBarCategoryAxis();
  for (const std::string& variant : variants) variantAxis->append(FromText(variant));
  auto* runtimeAxis = new QValueAxis();
  runtimeAxis->setTitleText(QStringLiteral("Runtime (s)"));
  runtimeAxis->setRange(0, highest > 0 ? highest * ValueHeadroom : 1);
  runtimeAxis->applyNiceNumbers();
  chart->addAxis(variantAxis, Qt::AlignBottom);
  chart->addAxis(runtimeAxis, Qt::AlignLeft);
  bars->attachAxis(variantAxis);
  bars->attachAxis(runtimeAxis);
  for (QLineSeries* range : ranges) {
    chart->addSeries(range);
    range->attachAxis(variantAxis);
    range->attachAxis(runtimeAxis);
    HideFromLegend(chart, range);
  }
  return chart;
}

const CheckRecord* LastSweep(const PassRecord& record, Precision precision) {
  const CheckRecord* last = nullptr;
  for (const CheckRecord& check : record.Checks)
    if (check.Kind == precision && check.Check == CheckKind::Sweep) last = &check;
  return last;
}

QChart* SweepChart(const CheckRecord& sweep) {
  const PrecisionChecks& checks = ChecksFor(sweep.Kind);
  QChart* chart = NewChart(QStringLiteral("%1: %2, accuracy sweep, %3, largest error %4")
                               .arg(QString::fromLatin1(PrecisionWord(sweep.Kind)), FromText(sweep.Variant),
                                    sweep.Passed ? QStringLiteral("passed") : QStringLiteral("failed"),
                                    FromText(FormatExponentNotation(sweep.Maximum))));
  chart->legend()->hide();
  auto* curve = new QLineSeries();
  curve->setColor(QColor(ColourRed.Red, ColourRed.Green, ColourRed.Blue));
  double lowest = 0, highest = 0;
  for (const ErrorCurvePoint& point : sweep.Curve) {
    curve->append(point.X, point.ScaledError);
    lowest = std::min(lowest, point.ScaledError);
    highest = std::max(highest, point.ScaledError);
  }
  chart->addSeries(curve);
  auto* xAxis = new QValueAxis();
  xAxis->setTitleText(QStringLiteral("x"));
  xAxis->setRange(static_cast<double>(checks.AccuracyGrid.First), static_cast<double>(checks.AccuracyGrid.End));
  auto* errorAxis = new QValueAxis();
  errorAxis->setTitleText(QString::fromLatin1(checks.AxisLabel));
  const double spread = highest > lowest ? highest - lowest : 1;
  errorAxis->setRange(lowest - spread * 0.05, highest + spread * 0.05);
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(errorAxis, Qt::AlignLeft);
  curve->attachAxis(xAxis);
  curve->attachAxis(errorAxis);
  return chart;
}

// A chart's title is rich text where it looks like it: "<=" would open a tag.
QString TitleText(const std::string& text) {
  return FromText(text).replace(QStringLiteral("<="), QString(QChar(0x2264)));
}

// The largest error of each binade of 1 - |x| that every routine of the
// precision states: x = +-1 has no place on the log axis and is left out.
QChart* AccuracyChart(const AccuracyPassRecord& accuracy, Precision precision) {
  const auto upper = std::find_if(accuracy.Report.Rows.begin(), accuracy.Report.Rows.end(), [&](const AccuracyRow& row) {
    return row.Kind == precision && row.Coverage.Bound == MaximumBound::Upper;
  });
  QChart* chart = NewChart(QStringLiteral("%1, --accuracy %2: largest error in each binade of 1 - |x| (%3)")
                               .arg(QString::fromLatin1(PrecisionWord(precision)), FromText(accuracy.InputSet),
                                    upper != accuracy.Report.Rows.end()
                                        ? QStringLiteral("upper bounds over ") + TitleText(DomainText(upper->Coverage))
                                        : QStringLiteral("lower bounds over the inputs chosen")));
  QMargins margins = chart->margins();
  margins.setRight(AccuracyChartRightMargin);
  chart->setMargins(margins);
  auto* distanceAxis = new QLogValueAxis();
  distanceAxis->setTitleText(QStringLiteral("1 - |x|"));
  distanceAxis->setLabelFormat(QStringLiteral("%.0e"));
  distanceAxis->setBase(DistanceAxisBase);
  auto* errorAxis = new QLogValueAxis();
  errorAxis->setTitleText(QStringLiteral("error (ULPs)"));
  errorAxis->setLabelFormat(QStringLiteral("%g"));
  errorAxis->setBase(10);
  chart->addAxis(distanceAxis, Qt::AlignBottom);
  chart->addAxis(errorAxis, Qt::AlignLeft);
  double nearest = 1, lowest = ErrorAxisStart, highest = 1;
  double width = WidestSeriesLine;
  for (const AccuracyRow& row : accuracy.Report.Rows) {
    if (row.Kind != precision) continue;
    auto* series = new QLineSeries();
    series->setName(FromText(row.Name));
    series->setPointsVisible(true);
    for (const StatedBinade& stated : StatedBinades(row)) {
      if (stated.Binade == 0) continue;
      const double distance = std::ldexp(1.0, -stated.Binade);
      const double error = std::max(stated.Maximum.MaxUlps, SmallestErrorShown);
      series->append(distance, error);
      nearest = std::min(nearest, distance);
      lowest = std::min(lowest, error);
      highest = std::max(highest, error);
    }
    // The theme gives the series its colour as it is added.
    chart->addSeries(series);
    QPen pen = series->pen();
    pen.setWidthF(width);
    series->setPen(pen);
    series->setMarkerSize(width + MarkerBeyondLine);
    width *= SeriesLineNarrowing;
    series->attachAxis(distanceAxis);
    series->attachAxis(errorAxis);
  }
  distanceAxis->setRange(nearest / LogAxisMargin, 1);
  errorAxis->setRange(lowest / LogAxisMargin, highest * LogAxisMargin);
  return chart;
}

// The charts one above the other, in a scene that owns them.
struct PlotScene {
  QGraphicsScene Scene;
  QSize Size{PlotWidth, 0};

  void Add(QChart* chart, int height) {
    Scene.addItem(chart);
    chart->setGeometry(QRectF(0, Size.height(), PlotWidth, height));
    if (QGraphicsLayout* layout = chart->layout()) layout->activate();
    Size.setHeight(Size.height() + height);
  }

  void Render(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(QPoint(0, 0), Size), Qt::white);
    Scene.render(&painter, QRectF(QPoint(0, 0), Size), QRectF(QPoint(0, 0), Size));
  }
};

void AddAccuracyCharts(const AccuracyPassRecord& accuracy, PlotScene& plot) {
  for (Precision precision : AllPassPrecisions)
    if (std::any_of(accuracy.Report.Rows.begin(), accuracy.Report.Rows.end(),
                    [&](const AccuracyRow& row) { return row.Kind == precision; }))
      plot.Add(AccuracyChart(accuracy, precision), AccuracyChartHeight);
  if (plot.Size.height() == 0) throw std::runtime_error("The accuracy pass measured no routine to plot");
}

// The picture the pass's row names.
void BuildScene(const PassRecord& record, PlotScene& plot) {
  switch (PassRowOf(record.Pass).Plot) {
    case PlotKind::ErrorsByDistance:
      if (record.Accuracy) AddAccuracyCharts(*record.Accuracy, plot);
      break;
    case PlotKind::Ratios:
      for (const ComparisonOutcome& comparison : record.Comparisons)
        plot.Add(ComparisonChart(comparison), ComparisonChartHeight);
      break;
    case PlotKind::Runtimes:
      if (!record.TimedRuns.empty()) plot.Add(BenchmarkChart(record), BenchmarkChartHeight);
      break;
    case PlotKind::ErrorCurves:
      for (Precision precision : AllPassPrecisions)
        if (const CheckRecord* sweep = LastSweep(record, precision)) plot.Add(SweepChart(*sweep), SweepChartHeight);
      break;
  }
  if (plot.Size.height() == 0) throw std::runtime_error("The pass made no timed run and no sweep to plot");
}

QByteArray Encode(PlotScene& plot, PlotFormat format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (format == PlotFormat::Svg) {
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(plot.Size);
    generator.setViewBox(QRect(QPoint(0, 0), plot.Size));
    generator.setTitle(QStringLiteral("Tolmerin pass"));
    QPainter painter(&generator);
    plot.Render(painter);
  } else {
    QImage image(plot.Size, QImage::Format_ARGB32_Premultiplied);
    {
      QPainter painter(&image);
      plot.Render(painter);
    }
    if (!image.save(&buffer, "PNG")) throw std::runtime_error("The plot could not be encoded as PNG");
  }
  return bytes;
}

// The program's own application, or one on the offscreen platform for as
// long as the plot needs it.
class PlotApplication {
 public:
  PlotApplication() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) return;
    if (QCoreApplication::instance() != nullptr)
      throw std::runtime_error("The plot needs a widget application, and the program runs another kind");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    own_.emplace(argumentCount_, arguments_);
  }

 private:
  char name_[9] = "tolmerin";
  int argumentCount_ = 1;
  char* arguments_[2] = {name_, nullptr};
  std::optional<QApplication> own_;
};

}  // namespace

QString ShortRoutineLabel(const ComparedRoutine& routine, Precision precision) {
  // The stem of ArcSin_<stem>_IA32_1, where a name has that form, and what
  // follows the name ("copy"), so that the baseline's copy gets a category
  // of its own rather than sharing the baseline's.
  const QString name = FromText(routine.Variant);
  const qsizetype space = name.indexOf(QLatin1Char(' '));
  const QStringList parts = name.left(space).split(QLatin1Char('_'));
  const QString stem = parts.size() > 2 ? parts[1] : name.left(space);
  const QString suffix = space < 0 ? QString() : name.mid(space);
  return stem + suffix + QLatin1Char(' ') + QString::fromLatin1(PrecisionWord(precision)).left(1);
}

QChart* CompareAllChart(const std::vector<ComparisonOutcome>& comparisons) {
  std::vector<ComparedRoutine> routines;
  QStringList labels;
  for (const ComparisonOutcome& comparison : comparisons)
    for (const ComparedRoutine& routine : comparison.Routines) {
      routines.push_back(routine);
      labels.append(ShortRoutineLabel(routine, comparison.Kind));
    }
  if (routines.empty()) throw std::invalid_argument("Compare All compared no routine to chart");
  return RatioChart(QStringLiteral("Runtime over the baseline's (S, D, E: Single, Double, Extended)"), routines,
                    labels);
}

void EnsurePlotsCanBeDrawn() {}

void WritePassPlot(const PassRecord& record, const std::string& fileName) {
  const PlotFormat format = PlotFormatOf(fileName);
  PlotApplication application;
  QByteArray bytes;
  {
    PlotScene plot;
    BuildScene(record, plot);
    bytes = Encode(plot, format);
  }
  WriteOutputFile(fileName, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
