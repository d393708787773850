#include "CommandLine.h"
#include "ConsoleWindow.h"
#include "TargetLabel.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

struct SwitchCase {
  const char* Parameter;
  char Letter;
  bool Carries;
};

class SwitchTest : public testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchTest, DashOrSlashAndOneLetterInEitherCase) {
  EXPECT_EQ(CarriesSwitch(GetParam().Parameter, GetParam().Letter), GetParam().Carries) << GetParam().Parameter;
}

INSTANTIATE_TEST_SUITE_P(Cases, SwitchTest,
                         testing::Values(SwitchCase{"-c", 'C', true}, SwitchCase{"/C", 'C', true},
                                         SwitchCase{"-b", 'B', true}, SwitchCase{"/v", 'V', true},
                                         SwitchCase{"-V", 'V', true}, SwitchCase{"-cb", 'C', false},
                                         SwitchCase{"C", 'C', false}, SwitchCase{"-", 'C', false},
                                         SwitchCase{"/", 'C', false}, SwitchCase{"", 'C', false},
                                         SwitchCase{"--verbose", 'V', false}, SwitchCase{"\\V", 'V', false},
                                         SwitchCase{"-\xE9", 'V', false}));

CommandLine Parse(std::vector<const char*> parameters) { return ParseCommandLine(parameters); }

TEST(CommandLine, BenchmarkWinsOverValidate) {
  EXPECT_EQ(ChosenBatchPass(Parse({"-V", "/b"})), BatchPass::BenchmarkAll);
  EXPECT_EQ(ChosenBatchPass(Parse({"/v"})), BatchPass::ValidateAll);
  EXPECT_EQ(ChosenBatchPass(Parse({"results.txt"})), BatchPass::None);
}

TEST(CommandLine, AnyParameterStartsTheBatchHandling) {
  EXPECT_FALSE(Parse({}).HasParameters);
  const CommandLine fileName = Parse({"results.txt"});
  EXPECT_TRUE(fileName.HasParameters);
  EXPECT_FALSE(fileName.ClearResultFiles || fileName.BenchmarkAll || fileName.ValidateAll);
  const CommandLine all = Parse({"x", "-C", "--verbose", "--help", "--version"});
  EXPECT_TRUE(all.ClearResultFiles && all.Verbose && all.ShowHelp && all.ShowVersion);
  EXPECT_FALSE(Parse({"--Verbose", "-verbose"}).Verbose);
}

TEST(CommandLine, CpuidDumpsTakeTheirFileNames) {
  const CommandLine dumps = Parse({"--describe", "--cpuid-dump", "a.cpuid", "--cpuid-dump", "-V"});
  EXPECT_TRUE(dumps.Describe);
  EXPECT_EQ(dumps.CpuidDumps, (std::vector<std::string>{"a.cpuid", "-V"}));
  EXPECT_FALSE(dumps.ValidateAll);  // a file name, not a switch
  EXPECT_THROW(Parse({"--describe", "--cpuid-dump"}), std::invalid_argument);
  EXPECT_THROW(Parse({"--cpuid-dump", "a.cpuid"}), std::invalid_argument);
}

TEST(ConsoleWindow, EchoesEachLineAndWritesTheFinalOrder) {
  std::ostringstream progress, report;
  ConsoleWindow window(progress, false, true);
  window.SetEditText(Edit::Runtime, "Running");
  window.SetEditText(Edit::Result, "0.249685175871791");
  window.SetEditText(Edit::Runtime, "254");
  window.AppendReportLine("ArcSin_QX_IA32_1\tDouble\t254");
  window.SetEditText(Edit::MaxError, "1.5E-19");
  window.AppendReportLine("ArcSin_QX_IA32_1\tExtended\t120");
  window.ExchangeReportLines(0, 1);
  window.WriteReport(report);
  EXPECT_EQ(progress.str(),
            "ArcSin_QX_IA32_1\tDouble\t254\n    Runtime: 254\n    Result: 0.249685175871791\n"
            "ArcSin_QX_IA32_1\tExtended\t120\n    Max Abs Error: 1.5E-19\n");
  EXPECT_EQ(report.str(), "ArcSin_QX_IA32_1\tExtended\t120\nArcSin_QX_IA32_1\tDouble\t254\n");
}

TEST(ConsoleWindow, IndicatorOnlyOnATerminalAndClearedBeforeALine) {
  std::ostringstream plain, terminal;
  for (auto [stream, isTerminal] : {std::pair{&plain, false}, std::pair{&terminal, true}}) {
    ConsoleWindow window(*stream, isTerminal, false);
    window.SetAxisLabelText("Error*1E19");
    for (int point = 0; point < 64; ++point) window.AddErrorPoint(0.5, 0, ColourRed, "");
    window.AppendReportLine("line");
  }
  EXPECT_EQ(plain.str(), "line\n");
  EXPECT_EQ(terminal.str(), "\r\x1b[Ksweep Error*1E19: point 64, x = +0.500\r\x1b[Kline\n");
}

struct LabelCase {
  std::uint8_t Vendor, Family, Model, Target;
  const char* Label;
};

TEST(TargetLabel, NamedGenerationsAloneOthersWithVendorFamilyAndModel) {
  const LabelCase cases[] = {
      {VendorIntel, 6, 13, TargetBlendedSSE2, "Blended_SSE2_Intel_F6_M13"},
      {VendorIntel, 6, 13, TargetDothan, "Dothan"},
      {VendorCentaur, 6, 10, TargetBlendedIA32, "Blended_IA32_Centaur (VIA)_F6_M10"},
      {VendorUnknown, 0, 0, TargetRTLReplacement, "RTLReplacement_Unknown_F0_M0"},
      {VendorAMD, 15, 43, TargetAMD64X2, "AMD_64X2"},
  };
  for (const LabelCase& row : cases) {
    ProcessorIdentity record;
    record.VendorIndex = row.Vendor;
    record.FamilyNumber = row.Family;
    record.ModelNumber = row.Model;
    EXPECT_EQ(TargetLabel(record, row.Target), row.Label);
  }
}

}  // namespace
