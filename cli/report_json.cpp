/*
 * Builds the report as one JSON document. Small functions turn single values into JSON text,
 * Object and List join such texts, and a function for each section returns that section as a
 * finished string. WriteJsonReport gathers the sections as members in a fixed order and prints
 * them one a line; JsonDesign and JsonNames return strings a caller can hand back to it through
 * its last argument. Nothing is escaped after Text, so whatever goes into a Member's value must be
 * valid JSON already.
 */
#include "cli/report_json.h"

#include <string>
#include <vector>

#include "layout/length_text.h"
#include "layout/rows_layout.h"
#include "text/number_text.h"

namespace {

// JSON text of single values; lengths keep the five decimals of the DXF.
std::string Text(const std::string& value) {
    // Only the quote, the backslash and the bytes below 0x20 are escaped. Bytes from 0x80 up pass
    // through as they are, so UTF-8 names stay UTF-8; the cast to unsigned char below keeps them
    // from counting as negative, and so as below 0x20, where char is signed.
    std::string quoted = "\"";
    for (const char c : value) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            snprintf(escape, sizeof escape, "\\u%04x", c);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// The result goes into the document without quotes, as a number.
std::string Length(double value) {
    return LengthText(value);
}

// A sheet's size is the input as given (the float the program holds), as the
// text report has it, so a 304.8 sheet reads 304.8; where it lies stays in
// the file's five decimals.
std::string SheetSize(double value) {
    // Held as a double, the float nearest 304.8 is 304.79998779296875. Narrowing it back to float
    // first is what lets the shortest text be 304.8.
    return ShortestNumberText(static_cast<float>(value));
}

std::string Flag(bool value) {
    return value ? "true" : "false";
}

// The name is a borrowed pointer, so the string behind it must live until Object or the final
// printing has read it. The name is still raw and gets its quotes from Text there.
struct Member {
    const char* name;
    std::string value;  // already JSON
};

// An object on one line.
std::string Object(const std::vector<Member>& members) {
    // The separator goes before each member but the first, so no comma trails; no members give {}.
    std::string text = "{";
    for (size_t i = 0; i < members.size(); ++i)
        text += (i ? ", " : "") + Text(members[i].name) + ": " + members[i].value;
    return text + "}";
}

// An array with an element a line, indented under its member.
std::string List(const std::vector<std::string>& items, const char* indent) {
    // Without this an empty list would be split over two lines.
    if (items.empty()) return "[]";
    // With an indent of two spaces the elements start four spaces in and the closing bracket two,
    // under the member's name.
    std::string text = "[";
    for (size_t i = 0; i < items.size(); ++i)
        text += std::string(i ? "," : "") + "\n" + indent + "  " + items[i];
    return text + "\n" + indent + "]";
}

// The inputs as the table of options gives them.
std::string Inputs(const ExportOptions& options) {
    // Kept in a named variable because the members below point into its strings; it must outlive
    // the call to Object.
    const std::vector<std::pair<std::string, std::string>> inputs = JsonInputs(options);
    std::vector<Member> members;
    // The names are bound by reference: with a copy, c_str() would dangle after each turn of the
    // loop.
    for (const auto& [name, value] : inputs) members.push_back({name.c_str(), value});
    return Object(members);
}

std::string Vector(const double v[3]) {
    return "[" + Length(v[0]) + ", " + Length(v[1]) + ", " + Length(v[2]) + "]";
}

// Where the part's outline, as the file draws it, stands in the box.
std::string PlacementOf(const Placement& p) {
    return Object(
        {{"origin", Vector(p.origin)}, {"x", Vector(p.x)}, {"y", Vector(p.y)}, {"z", Vector(p.z)}});
}

std::string Size(double width, double height) {
    return Object({{"width", Length(width)}, {"height", Length(height)}});
}

// One object for each placed part, in the order of layout.parts. Both layout and report must
// describe the same parts in the same order, since sizes are matched by index.
std::string Parts(const Layout& layout, const LayoutReport& report, bool placements) {
    std::vector<std::string> parts;
    for (size_t i = 0; i < layout.parts.size(); ++i) {
        const PlacedPart& p = layout.parts[i];
        // at() throws if the report has fewer sizes than the layout has parts, rather than reading
        // past the end.
        const ReportedPartSize& size = report.part_sizes.at(i);
        const Extent e = OutlineExtent(OuterOutline(p.part));
        // The part's x and y are measured from its sheet's lower-left corner: a part at x 320 on a
        // sheet that begins at 310 gets x 10. The sheet number is written from 0 here, while the
        // text report counts from 1.
        const Extent sheet = OutlineExtent(layout.sheets[p.sheet]);
        std::vector<Member> members = {
            {"name", Text(p.part.name)},    {"sheet", std::to_string(p.sheet)},
            {"x", Length(e.x0 - sheet.x0)}, {"y", Length(e.y0 - sheet.y0)},
            {"rotated", Flag(p.rotated)},   {"width", Length(e.x1 - e.x0)},
            {"height", Length(e.y1 - e.y0)}};
        if (placements) members.push_back({"placement", PlacementOf(p.part.placement)});
        members.push_back({"nominal", Size(size.nominal_width, size.nominal_height)});
        members.push_back({"cut", Size(size.cut_width, size.cut_height)});
        parts.push_back(Object(members));
    }
    return List(parts, "  ");
}

// Here x and y are the sheet's own place in the layout, so adding them to a part's x and y gives
// back the part's place in the layout.
std::string Sheets(const LayoutReport& report) {
    std::vector<std::string> sheets;
    for (size_t i = 0; i < report.sheets.size(); ++i) {
        const Extent& e = report.sheets[i];
        // The use is matched to its sheet by index; its share is written as a percentage, so 0.625
        // gives 62.5.
        const SheetUse& use = report.sheet_use.at(i);
        sheets.push_back(Object({{"x", Length(e.x0)},
                                 {"y", Length(e.y0)},
                                 {"width", SheetSize(e.x1 - e.x0)},
                                 {"height", SheetSize(e.y1 - e.y0)},
                                 {"parts", std::to_string(use.parts)},
                                 {"part_area", Length(use.part_area)},
                                 {"use_percent", Length(100 * use.use)},
                                 {"cut_length", Length(use.cut_length)}}));
    }
    return List(sheets, "  ");
}

// Whether the parts fit is read from the list itself, so the flag and the protrusions cannot
// disagree.
std::string Fit(const LayoutReport& report) {
    std::vector<std::string> out;
    for (const SheetProtrusion& p : report.protrusions)
        out.push_back(Object({{"part", Text(p.part)},
                              {"left", Length(p.left)},
                              {"right", Length(p.right)},
                              {"below", Length(p.below)},
                              {"above", Length(p.above)}}));
    // This object is put together by hand so that its list can run over several lines. The list is
    // nested one level deeper than a top-level one, hence the four spaces of indent.
    return "{\"fits\": " + Flag(report.protrusions.empty()) +
           ", \"protrusions\": " + List(out, "    ") + "}";
}

// The shared box is given in the layout's coordinates, not from a sheet's corner as the parts are.
std::string Overlaps(const LayoutReport& report) {
    std::vector<std::string> out;
    for (const OutlineOverlap& o : report.overlaps)
        out.push_back(Object({{"first", Text(o.first)},
                              {"second", Text(o.second)},
                              {"x0", Length(o.shared.x0)},
                              {"y0", Length(o.shared.y0)},
                              {"x1", Length(o.shared.x1)},
                              {"y1", Length(o.shared.y1)}}));
    return List(out, "  ");
}

std::string Assembly(const JointReport& joints) {
    std::vector<std::string> edges;
    for (const BoxEdge& e : joints.edges)
        edges.push_back(Object({{"first", Text(e.first)},
                                {"second", Text(e.second)},
                                {"divisions", std::to_string(e.divisions)},
                                {"width", Length(e.width)}}));
    // An empty problem text means the check passed; problem is then null rather than an empty
    // string.
    const bool ok = joints.check_problem.empty();
    // With clearance, the volume of the walls the joints' play leaves empty.
    const std::string empty =
        joints.clearance > 0 ? ", \"empty\": " + Length(joints.empty) : std::string();
    return "{\"ok\": " + Flag(ok) + ", \"problem\": " + (ok ? "null" : Text(joints.check_problem)) +
           empty + ", \"edges\": " + List(edges, "    ") + "}";
}

// Unlike List, this keeps the array on one line.
std::string Numbers(const std::vector<double>& values) {
    std::string text;
    for (double v : values) text += (text.empty() ? "" : ", ") + Length(v);
    return "[" + text + "]";
}

// The compartments' inside sizes and each divider edge's division.
std::string Dividers(const JointReport& joints) {
    const BoxDesign& box = joints.box;
    // Index 0 holds the widths (axis 0) and index 1 the depths (axis 2), which is why the loop
    // asks for axis 2 * i.
    std::vector<double> sizes[2];
    for (int i = 0; i < 2; ++i)
        for (const CompartmentSpan& c : Compartments(box, 2 * i)) sizes[i].push_back(c.to - c.from);
    std::vector<std::string> edges;
    for (const DividerEdge& e : joints.divider_edges) {
        std::vector<std::string> stretches;
        for (const DividerStretch& s : e.stretches)
            stretches.push_back(Object({{"from", Length(s.start)},
                                        {"to", Length(s.end)},
                                        {"divisions", std::to_string(s.divisions)},
                                        {"width", Length(s.width)}}));
        // The stretches are joined on one line, so that each divider edge stays one line of the
        // outer list.
        std::string list;
        for (const std::string& s : stretches) list += (list.empty() ? "" : ", ") + s;
        edges.push_back(Object({{"divider", Text(e.divider)},
                                {"edge", Text(DividerSideName(e.side))},
                                {"stretches", "[" + list + "]"}}));
    }
    // The height is counted from the top of the bottom panel: dividers reaching up to 50 in a box
    // 3 thick leave 47.
    const std::string compartments = Object({{"widths", Numbers(sizes[0])},
                                             {"depths", Numbers(sizes[1])},
                                             {"height", Length(box.dividers.top - box.thickness)}});
    return "{\"compartments\": " + compartments + ", \"edges\": " + List(edges, "    ") + "}";
}

}  // namespace

std::string JsonDesign(const std::vector<int>& boxes, const ExportOptions& options,
                       const JointReport* joints) {
    std::string numbers;
    // Boxes 1 and 2 give [1, 2]; no boxes give [].
    for (int box : boxes) numbers += (numbers.empty() ? "" : ", ") + std::to_string(box);
    std::vector<Member> members = {{"boxes", "[" + numbers + "]"}, {"inputs", Inputs(options)}};
    if (joints) members.push_back({"assembly", Assembly(*joints)});
    // A jointed design without dividers has no dividers member at all, and an unjointed one lacks
    // assembly too.
    if (joints && !joints->divider_edges.empty())
        members.push_back({"dividers", Dividers(*joints)});
    return Object(members);
}

// The indent suits a member at the top level of the report.
std::string JsonNames(const std::vector<std::string>& names) {
    std::vector<std::string> texts;
    for (const std::string& name : names) texts.push_back(Text(name));
    return List(texts, "  ");
}

void WriteJsonReport(FILE* out, const ExportOptions& options, const Layout& layout,
                     const LayoutReport& report, const JointReport* joints,
                     const std::vector<std::pair<std::string, std::string>>& more) {
    // The plain rows keep the report they have always had.
    const bool placements = joints || options.layout == kLayoutPack;
    // The members print in the order they are added, so a new one belongs where it should appear
    // in the document.
    std::vector<Member> members = {
        {"inputs", Inputs(options)},    {"parts", Parts(layout, report, placements)},
        {"sheets", Sheets(report)},     {"fit", Fit(report)},
        {"overlaps", Overlaps(report)}, {"cut_length", Length(report.cut_length)},
    };
    members.push_back({"sheets_used", std::to_string(report.sheets.size())});
    members.push_back({"area_bound", std::to_string(report.area_bound)});
    // Reliefs are counted only for a design with dogbones; otherwise the member is left out, not
    // written as 0.
    if (joints && joints->dogbone > 0)
        members.push_back({"reliefs", std::to_string(report.reliefs)});
    if (joints) members.push_back({"assembly", Assembly(*joints)});
    if (joints && !joints->divider_edges.empty())
        members.push_back({"dividers", Dividers(*joints)});
    // These names point into the caller's strings, which outlast the printing below.
    for (const auto& [name, value] : more) members.push_back({name.c_str(), value});
    fprintf(out, "{\n");
    // The comma follows each member but the last, as JSON allows none before the closing brace.
    for (size_t i = 0; i < members.size(); ++i)
        fprintf(out, "  %s: %s%s\n", Text(members[i].name).c_str(), members[i].value.c_str(),
                i + 1 < members.size() ? "," : "");
    fprintf(out, "}\n");
}
