/*
 * Turns a Chart into SVG text in one pass over a string stream. RenderSvg first gathers the range
 * of the data, rounds it out to tick steps and fixes a Frame that maps data to pixels. The grid,
 * axes, series and legend then all go through that Frame, so nothing may change it once drawing
 * has begun. SVG paints later elements over earlier ones, which makes the order of writing the
 * order of layers.
 */
#include "SvgPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

namespace balance {
namespace {

// Margins in pixels: the top holds the title and legend, the bottom the tick labels and axis name.
// The left margin is worked out per chart.
constexpr int kTop = 34, kBottom = 46, kRight = 18;
// Bounds the tick loops whatever the range and step turn out to be.
constexpr int kMaxTicks = 40;

// Starts inside out, so the first finite value sets both ends and low > high means nothing was
// added. Infinities and NaN are skipped, as one of them would spoil the whole scale.
struct Range {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void Add(double v) {
        if (!std::isfinite(v)) return;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    bool Empty() const { return low > high; }
};

// A round tick step giving about `count` ticks over `span`: 1, 2 or 5 times a power of ten.
double NiceStep(double span, int count) {
    const double raw = span / count;
    // Written as a negated test so that NaN is caught along with zero and negative spans.
    if (!(raw > 0.0) || !std::isfinite(raw)) return 1.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    // n lies from 1 up to 10 and is snapped to a round factor. A span of 45 with count 8 gives raw
    // 5.625, magnitude 1 and n 5.625, so the step is 5.
    const double n = raw / magnitude;
    return (n < 1.5 ? 1.0 : n < 3.0 ? 2.0 : n < 7.0 ? 5.0 : 10.0) * magnitude;
}

std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// A tick meant to be zero can come out as a tiny remainder of the floating-point sums, or as minus
// zero; both are shown as 0.
std::string TickLabel(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::fabs(v) < 1e-9 ? 0.0 : v);
    return text;
}

// Maps data values to pixels. The ends of each data range must differ, since the mapping divides
// by their distance. Y is flipped because SVG counts downwards: with top 34, bottom 274 and data
// from 0 to 100, the value 25 lands at 274 - 0.25 * 240 = 214.
struct Frame {
    double left, right, top, bottom;
    double x0, x1, y0, y1;
    double X(double v) const { return left + (v - x0) / (x1 - x0) * (right - left); }
    double Y(double v) const { return bottom - (v - y0) / (y1 - y0) * (bottom - top); }
};

// Splits the line at values that are not finite: y values 1, 2, NaN, 4, 5 give two polylines.
// Extra entries in the longer of x and y are ignored.
void Polyline(std::ostringstream& s, const Frame& f, const Series& series) {
    std::string points;
    // Writes nothing when no points are waiting, so gaps in a row or at the ends leave no empty
    // elements.
    auto flush = [&] {
        if (!points.empty())
            s << "<polyline fill=\"none\" stroke=\"" << EscapeXml(series.color) << "\" stroke-width=\"2\" opacity=\""
              << series.opacity << "\" points=\"" << points << "\"/>\n";
        points.clear();
    };
    for (size_t i = 0; i < series.x.size() && i < series.y.size(); ++i) {
        if (!std::isfinite(series.x[i]) || !std::isfinite(series.y[i])) {
            flush();
            continue;
        }
        points += Num(f.X(series.x[i])) + "," + Num(f.Y(series.y[i])) + " ";
    }
    flush();
}

// Draws one closed outline, forwards along the upper edge and back along the lower one. Entries
// lacking a finite value are dropped and the shape spans the gap, unlike a line, which breaks.
// With index 2 missing out of four, the order is 0, 1, 3 and then 3, 1, 0.
void Band(std::ostringstream& s, const Frame& f, const Series& series) {
    std::string upper, lower;
    const size_t n = std::min({series.x.size(), series.y.size(), series.high.size()});
    std::vector<size_t> kept;
    for (size_t i = 0; i < n; ++i)
        if (std::isfinite(series.x[i]) && std::isfinite(series.y[i]) && std::isfinite(series.high[i])) kept.push_back(i);
    if (kept.empty()) return;
    s << "<polygon fill=\"" << EscapeXml(series.color) << "\" opacity=\"" << series.opacity << "\" points=\"";
    for (size_t i : kept) s << Num(f.X(series.x[i])) << ',' << Num(f.Y(series.high[i])) << ' ';
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        s << Num(f.X(series.x[*it])) << ',' << Num(f.Y(series.y[*it])) << ' ';
    s << "\"/>\n";
}

void Points(std::ostringstream& s, const Frame& f, const Series& series) {
    for (size_t i = 0; i < series.x.size() && i < series.y.size(); ++i) {
        if (!std::isfinite(series.x[i]) || !std::isfinite(series.y[i])) continue;
        s << "<circle cx=\"" << Num(f.X(series.x[i])) << "\" cy=\"" << Num(f.Y(series.y[i])) << "\" r=\""
          << series.radius << "\" fill=\"" << EscapeXml(series.color) << "\" opacity=\"" << series.opacity << "\"/>\n";
    }
}

}  // namespace

// Works character by character on the input, so the ampersands it writes are not escaped again.
// Both kinds of quote are replaced because the result also goes into attributes.
std::string EscapeXml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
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

std::string RenderSvg(const Chart& chart) {
    Range xs, ys;
    for (const Series& series : chart.series) {
        for (double v : series.x) xs.Add(v);
        for (double v : series.y) ys.Add(v);
        for (double v : series.high) ys.Add(v);
    }
    // Guides count towards the range, so a goal far from the data is still inside the plot.
    for (const Guide& g : chart.guides) ys.Add(g.y);
    const bool categories = !chart.yCategories.empty();
    if (categories) {
        // Leaves half a row of space beyond the first and last category: three categories span
        // -0.5 to 2.5.
        ys.Add(-0.5);
        ys.Add(static_cast<double>(chart.yCategories.size()) - 0.5);
    }
    if (xs.Empty()) xs = {0.0, 1.0};
    if (ys.Empty()) ys = {0.0, 1.0};
    // A numeric y axis includes zero, so values from 80 to 100 are not stretched over the full
    // height.
    if (!categories) ys.Add(0.0);
    // A single x value of 5 becomes the range 5 to 6, which keeps the Frame from dividing by zero.
    if (xs.high - xs.low < 1e-9) xs.high = xs.low + 1.0;
    if (ys.high - ys.low < 1e-9) ys.high = ys.low + 1.0;

    size_t longestCategory = 0;
    for (const std::string& c : chart.yCategories) longestCategory = std::max(longestCategory, c.size());
    // Estimates 7 pixels per byte of the longest name, up to 260 in all; 20 bytes give a margin of
    // 180.
    const double left = categories ? std::min(40.0 + 7.0 * static_cast<double>(longestCategory), 260.0) : 64.0;
    Frame f{left, static_cast<double>(chart.width - kRight), static_cast<double>(kTop),
            static_cast<double>(chart.height - kBottom), xs.low, xs.high, ys.low, ys.high};
    // Widens the axis to whole steps: data from 3 to 47 gets step 5 and an axis from 0 to 50.
    const double xStep = NiceStep(xs.high - xs.low, 8);
    f.x0 = std::floor(xs.low / xStep) * xStep;
    f.x1 = std::ceil(xs.high / xStep) * xStep;
    double yStep = 1.0;
    // Categories keep their half-row ends, as rounding would shift the rows.
    if (!categories) {
        yStep = NiceStep(ys.high - ys.low, 5);
        f.y0 = std::floor(ys.low / yStep) * yStep;
        f.y1 = std::ceil(ys.high / yStep) * yStep;
    }

    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << chart.width << "\" height=\"" << chart.height
      << "\" viewBox=\"0 0 " << chart.width << ' ' << chart.height
      << "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    s << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    s << "<text x=\"" << Num(f.left) << "\" y=\"16\" font-size=\"13\" font-weight=\"bold\">" << EscapeXml(chart.title)
      << "</text>\n";

    // Grid and ticks.
    for (int i = 0; i <= kMaxTicks && f.x0 + i * xStep <= f.x1 + xStep * 1e-6; ++i) {
        // Computed from the index so that rounding errors do not add up; the small slack in the
        // loop's limit keeps the last tick from being lost.
        const double x = f.x0 + i * xStep;
        s << "<line x1=\"" << Num(f.X(x)) << "\" y1=\"" << Num(f.top) << "\" x2=\"" << Num(f.X(x)) << "\" y2=\""
          << Num(f.bottom) << "\" stroke=\"#eeeeee\"/>\n";
        s << "<text x=\"" << Num(f.X(x)) << "\" y=\"" << Num(f.bottom + 14) << "\" text-anchor=\"middle\">"
          << TickLabel(x) << "</text>\n";
    }
    if (categories) {
        for (size_t i = 0; i < chart.yCategories.size(); ++i) {
            // The value is the index itself, so the first category is the lowest row.
            const double y = f.Y(static_cast<double>(i));
            s << "<line x1=\"" << Num(f.left) << "\" y1=\"" << Num(y) << "\" x2=\"" << Num(f.right) << "\" y2=\""
              << Num(y) << "\" stroke=\"#eeeeee\"/>\n";
            s << "<text x=\"" << Num(f.left - 6) << "\" y=\"" << Num(y + 4) << "\" text-anchor=\"end\">"
              << EscapeXml(chart.yCategories[i]) << "</text>\n";
        }
    } else {
        for (int i = 0; i <= kMaxTicks && f.y0 + i * yStep <= f.y1 + yStep * 1e-6; ++i) {
            const double y = f.y0 + i * yStep;
            s << "<line x1=\"" << Num(f.left) << "\" y1=\"" << Num(f.Y(y)) << "\" x2=\"" << Num(f.right) << "\" y2=\""
              << Num(f.Y(y)) << "\" stroke=\"#eeeeee\"/>\n";
            s << "<text x=\"" << Num(f.left - 6) << "\" y=\"" << Num(f.Y(y) + 4) << "\" text-anchor=\"end\">"
              << TickLabel(y) << "</text>\n";
        }
    }
    s << "<rect x=\"" << Num(f.left) << "\" y=\"" << Num(f.top) << "\" width=\"" << Num(f.right - f.left)
      << "\" height=\"" << Num(f.bottom - f.top) << "\" fill=\"none\" stroke=\"#999999\"/>\n";
    s << "<text x=\"" << Num((f.left + f.right) / 2) << "\" y=\"" << chart.height - 8
      << "\" text-anchor=\"middle\">" << EscapeXml(chart.xLabel) << "</text>\n";
    if (!chart.yLabel.empty())
        s << "<text transform=\"translate(14," << Num((f.top + f.bottom) / 2) << ") rotate(-90)\" text-anchor=\"middle\">"
          << EscapeXml(chart.yLabel) << "</text>\n";

    // Bands go first, then guides, then lines and points, so the shading does not cover the rest.
    for (const Series& series : chart.series)
        if (series.kind == Series::Kind::Band) Band(s, f, series);
    for (const Guide& g : chart.guides) {
        s << "<line x1=\"" << Num(f.left) << "\" y1=\"" << Num(f.Y(g.y)) << "\" x2=\"" << Num(f.right) << "\" y2=\""
          << Num(f.Y(g.y)) << "\" stroke=\"" << EscapeXml(g.color) << "\" stroke-dasharray=\"5,4\"/>\n";
        s << "<text x=\"" << Num(f.right - 4) << "\" y=\"" << Num(f.Y(g.y) - 4) << "\" text-anchor=\"end\" fill=\""
          << EscapeXml(g.color) << "\">" << EscapeXml(g.label) << "</text>\n";
    }
    for (const Series& series : chart.series) {
        if (series.kind == Series::Kind::Line) Polyline(s, f, series);
        if (series.kind == Series::Kind::Points) Points(s, f, series);
    }

    // Legend, right-aligned on the title line.
    double x = f.right;
    // Runs backwards while x moves left, so the labels read in series order. An entry takes 24
    // pixels plus 6.2 per byte: 86 for a label of 10.
    for (auto it = chart.series.rbegin(); it != chart.series.rend(); ++it) {
        if (it->label.empty()) continue;
        x -= 24.0 + 6.2 * static_cast<double>(it->label.size());
        // Swatches get at least half opacity, or a faint band would be hard to find in the legend.
        s << "<rect x=\"" << Num(x) << "\" y=\"8\" width=\"12\" height=\"10\" fill=\"" << EscapeXml(it->color)
          << "\" opacity=\"" << std::max(it->opacity, 0.5) << "\"/>\n";
        s << "<text x=\"" << Num(x + 16) << "\" y=\"17\">" << EscapeXml(it->label) << "</text>\n";
    }
    s << "</svg>\n";
    return s.str();
}

}  // namespace balance
