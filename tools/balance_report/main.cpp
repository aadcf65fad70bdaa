// balance_report: plays the levels of the design goals file over many seeds with the autoplay
// player and writes an HTML page judging the runs against the goals (see BalanceReport.h).

#include <iostream>
#include <string>
#include <vector>

#include "BalanceReport.h"
#include "ReportOptions.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const balance::ReportArguments parsed = balance::ParseReportArguments(args);
    if (!parsed.error.empty()) {
        std::cerr << "balance_report: " << parsed.error << "\n" << balance::ReportUsage();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << balance::ReportUsage();
        return 0;
    }
    return balance::RunReport(parsed.options, std::cout, std::cerr);
}
