#pragma once
// A small plotter for the balance report: charts as inline SVG text, with axes, ticks, a legend,
// lines, shaded bands (a range between two lines), points and horizontal guide lines. The y axis
// can show named categories (the values are their indexes) instead of numbers.

#include <string>
#include <vector>

namespace balance {

struct Series {
    enum class Kind { Line, Band, Points };
    Kind kind = Kind::Line;
    std::string label;  // empty: not in the legend
    std::string color = "#1f77b4";
    std::vector<double> x;
    std::vector<double> y;     // Band: the lower edge
    std::vector<double> high;  // Band: the upper edge
    double radius = 3.0;       // Points
    double opacity = 1.0;
};

struct Guide {
    double y = 0.0;
    std::string label;
    std::string color = "#888888";
};

struct Chart {
    std::string title;
    std::string xLabel;
    std::string yLabel;
    std::vector<Series> series;
    std::vector<Guide> guides;
    std::vector<std::string> yCategories;  // non-empty: y values are indexes into these
    int width = 760;
    int height = 320;
};

// The chart as one <svg> element. Values that are not finite are left out (a line breaks there).
std::string RenderSvg(const Chart& chart);

// Text safe inside XML and HTML elements and attributes.
std::string EscapeXml(const std::string& text);

}  // namespace balance
