/*
 * Builds the French text report of one rendering and writes it to a stream the caller has opened.
 * formatRenderReport collects the text in UTF-8 through append, lets appendShapeCounts and
 * appendRayCounts add their sections in file order, and converts the whole to code page 437 at the
 * end. writeRenderReport formats first and then writes the result in one call. From the primitive
 * count on, pieces begin with their line break instead of ending with one, which leaves the last
 * line open.
 */
#include "renderer/imagefiles/report.h"

#include <cctype>
#include <cstdarg>

#include "platform/codepage.h"

namespace renderer {

namespace {

// Appends one formatted text (UTF-8 in the source) to the report.
void append(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
// One call adds at most 511 bytes; vsnprintf cuts what is longer and still ends the piece with a
// null.
void append(std::string& text, const char* format, ...) {
  char piece[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(piece, sizeof piece, format, arguments);
  va_end(arguments);
  text += piece;
}

// French keeps the singular for zero, so the suffix starts at 2: "0 quadrique", "1 quadrique", "2
// quadriques".
const char* plural(long count) { return count > 1 ? "s" : ""; }

std::string capitals(const char* name) {
  std::string result(name);
  // The cast keeps toupper defined for bytes above 127, which are negative where char is signed.
  for (char& c : result) c = char(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

// Rays per pixel traced in this run; a run that traced no pixel (a resumed picture that
// was already complete) averages 0.
double meanRaysPerPixel(const ReportFigures& figures) {
  const double pixels = double(figures.endLine - figures.firstLine) * double(figures.width);
  if (pixels <= 0) return 0.0;
  return double(figures.raysTraced) / pixels;
}

void appendShapeCounts(std::string& text, const StatementCounts& counts) {
  append(text, "\n\t%d quadrique%s", counts.quadrics, plural(counts.quadrics));
  append(text, "\n\t%d boîte%s", counts.boxes, plural(counts.boxes));
  append(text, "\n\t%d surface%s de révolution", counts.surfacesOfRevolution,
         plural(counts.surfacesOfRevolution));
  append(text, "\n\t%d terrain%s fractal%s", counts.terrains, plural(counts.terrains), plural(counts.terrains));
  append(text, "\n\t%d objet%s trigonolithique%s", counts.trigonoliths, plural(counts.trigonoliths),
         plural(counts.trigonoliths));
  append(text, "\n\t%d hélice%s", counts.helices, plural(counts.helices));
  append(text, "\n\t%d courbe%s de Lissajous", counts.lissajousCurves, plural(counts.lissajousCurves));
  append(text, "\n\t%d pseudotore%s", counts.pseudotori, plural(counts.pseudotori));
  append(text, "\n\t%d tresse%s", counts.braids, plural(counts.braids));
}

void appendRayCounts(std::string& text, const ReportFigures& f) {
  const unsigned long traced = f.raysTraced;
  append(text, "\nNombre total de rayons caméra/écran : %lu", traced);
  // 32-bit counters, so the difference wraps as the counters do.
  const std::uint32_t rendered = f.raysTraced - f.reflectionRays - f.refractionRays;
  append(text, "\nNombre de rayons rendus : %lu", static_cast<unsigned long>(rendered));
  append(text, "\nNombre de rayons en réflexion : %lu",
         static_cast<unsigned long>(f.reflectionRays));
  append(text, "\nNombre de rayons en réfraction : %lu",
         static_cast<unsigned long>(f.refractionRays));
  append(text, "\nNombre de rayons ombres : %lu", static_cast<unsigned long>(f.shadowRays));
  append(text, "\n\nMoyenne rayon/pixel : %.6f", meanRaysPerPixel(f));
  // The stored depth counts from zero, hence the + 1: a deepest level of 3 under a limit of 20
  // prints 4/20.
  append(text, "\nNiveau de récursivité atteind : %d/%d", int(f.maxDepthReached + 1),
         f.depthLimit);
}

}  // namespace

std::string formatRenderReport(const ReportFigures& f, int hours, int minutes, double seconds) {
  std::string text;
  append(text,
         "Rapport ·K·A·L·E·I·D· v2.0\n\nScène : %s\nRésolution : %d x %d pts.\n"
         "Allocation mémoire : %lu octets.\n",
         capitals(f.sceneName).c_str(), f.width, f.height, f.memory);
  append(text, "Le rendu a duré %d hrs %d min %.2f sec.\n", hours, minutes, seconds);
  append(text, "\nEtendue de la scène dans l'espace :\n");
  // %g keeps six significant digits and drops trailing zeros: 2 stays "2", and ten million becomes
  // "1e+07".
  append(text, "\tX(%g, %g)\n", f.lowest[0], f.highest[0]);
  append(text, "\tY(%g, %g)\n", f.lowest[1], f.highest[1]);
  append(text, "\tZ(%g, %g)", f.lowest[2], f.highest[2]);
  append(text, "\nNombre total de primitives de base : %ld", f.objectCount);
  append(text, "\nDétail des autres primitives :");
  appendShapeCounts(text, f.statements);
  append(text, "\n\nNombre total de sources lumineuses : %d", f.lightCount);
  appendRayCounts(text, f);
  // Converted once and last, because the literals and the appended pieces are UTF-8 until here;
  // the stored text is shorter in bytes than the one built.
  return platform::utf8ToCp437(text);
}

bool writeRenderReport(std::FILE* report, const ReportFigures& figures, int hours, int minutes,
                       double seconds) {
  const std::string text = formatRenderReport(figures, hours, minutes, seconds);
  if (std::fwrite(text.data(), 1, text.size(), report) != text.size()) return false;
  // The bytes may still sit in the stream's buffer after fwrite, so a full disk can first show
  // here. The stream stays open for the caller to close.
  return std::fflush(report) == 0;
}

}  // namespace renderer
