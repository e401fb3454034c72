/*
 * Draws a finished report (pages of text, line, font and image elements placed in millimetres)
 * with a QPainter for a printer, for PDF data and for any other device, and measures text for the
 * layout. Text is measured against a 1200 dpi image, so the widths in millimetres do not depend on
 * the screen. SeiteZeichnen walks one page's elements in order, and a font element sets the font
 * for every text after it. SVG form images are read by a small parser that keeps only rectangles,
 * lines and texts; each file is parsed once per run, and each parsed drawing keeps up to four
 * laid-out plans, one per scale and device resolution. SeitenAusgeben and PdfDaten set the paper
 * from the report, derive pixels per millimetre from the resolution and the scale, and hand the
 * page loop to Ausgeben; the dialog-level functions add the file dialog, the error messages and
 * the PDF offer when no printer exists.
 */
#include "print/berichtspieler.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRawFont>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "calc/betrag.h"
#include "case/falldatei.h"
#include "print/formular.h"
#include "case/zeichensatz.h"

namespace quarnel::gui {

namespace {

// Measured pixels are turned back into millimetres by multiplying with 25.4 / Referenz.
constexpr double Referenz = 1200;  // dpi of the text measurement

// Built once on the first call. Used as the paint device for font metrics, so QFontMetricsF
// measures at Referenz dots per inch and not at the screen's resolution.
const QImage& Referenzbild() {
    static const QImage bild = [] {
        QImage i(1, 1, QImage::Format_Mono);
        // Dots per metre, rounded to the nearest integer: 1200 / 0.0254 = 47244.09, and adding 0.5
        // before the cast gives 47244.
        const int proMeter = static_cast<int>(Referenz / 0.0254 + 0.5);
        i.setDotsPerMeterX(proMeter);
        i.setDotsPerMeterY(proMeter);
        return i;
    }();
    return bild;
}

// At Referenz a 10 pt font measures about 10 / 72 * 1200 = 166.7 pixels, which keeps the
// measurements fine-grained.
QFontMetricsF Metrik(const Druckschrift& s) {
    return QFontMetricsF(SchriftFuer(s), &Referenzbild());
}

// Report texts are held in CP1252. They go through UTF-8 into a QString, both for drawing and for
// measuring.
QString Anzeige(std::string_view cp1252) {
    return QString::fromStdString(Cp1252ZuUtf8(cp1252));
}

// The paper size comes straight from the report in millimetres. Landscape is chosen only when the
// width exceeds the height, and the margins are zero so that page coordinates start at the paper
// edge.
QPageLayout Papier(const Bericht& b) {
    return QPageLayout(QPageSize(QSizeF(b.breite, b.hoehe), QPageSize::Millimeter),
                       b.breite > b.hoehe ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Pages von and bis are counted from 1 and run through BereichBegrenzen with the page count.
// neueSeite is called before every page but the first, and a false result stops the output. s - 1
// is the 0-based index that SeiteZeichnen expects.
void Ausgeben(QPainter& p, const Bericht& b, int von, int bis, double pxProMm,
              const std::function<bool()>& neueSeite) {
    const Seitenbereich r = BereichBegrenzen(von, bis, b.Seitenzahl());
    for (int s = r.von; s <= r.bis; ++s) {
        if (s > r.von && !neueSeite()) return;
        SeiteZeichnen(p, b, s - 1, pxProMm);
    }
}

// The form images are plain drawings (rectangles, lines, texts). Drawn here
// their texts stay texts on a printer or in a PDF file, where the SVG
// renderer would turn every glyph into a path. Only these are drawn: any
// other element is skipped with what it holds, so that an image never makes
// the program load another file.
// A form image laid out for one scale on one device: its rectangles and
// lines gathered by pen and brush, its texts by font and colour into one
// run of glyphs each, shaped once. Every page that shows the image draws
// these few groups (rectangles first, then lines, then texts), in
// coordinates from the image's top-left corner.
struct Zeichnungsplan {
    // Scale from viewBox units to device pixels, plus the device resolution. Together these three
    // values identify a plan in PlanFuer's cache.
    double sx = 0, sy = 0, dpi = 0;
    // Rectangles that share one pen and one brush, so each group is a single drawRects call.
    struct Flaechen {
        QPen stift;
        QBrush pinsel;
        std::vector<QRectF> rechtecke;
    };
    // Lines that share one pen, drawn with a single drawLines call.
    struct Striche {
        QPen stift;
        std::vector<QLineF> linien;
    };
    // One glyph run for each combination of colour, weight and exact pixel size. The run's raw
    // font is already set to that pixel size.
    struct Texte {
        QColor farbe;
        bool fett = false;
        double pixel = 0;
        QGlyphRun lauf;
    };
    // A text whose font gives no glyphs of its own (no such font installed):
    // drawn as text, with the fallback fonts of the system.
    struct Einzeltext {
        QColor farbe;
        QFont schrift;
        // Anchor point in plan coordinates, before the middle or end shift. That shift is applied
        // at drawing time with the device's own metrics.
        QPointF an;
        int anker = 0;
        QString text;
    };
    std::vector<Flaechen> flaechen;
    std::vector<Striche> striche;
    std::vector<Texte> texte;
    std::vector<Einzeltext> einzeln;
};

// A parsed SVG: its viewBox, the root font family and the kept elements in document order. plaene
// is mutable so that a shared const drawing can still gather plans.
struct Zeichnung {
    struct Element {
        enum class Art { Rechteck, Linie, Text } art;
        QRectF r;       // Rechteck; Linie from topLeft to bottomRight
        // An invalid QColor stands for "none", meaning no fill or no stroke.
        QColor fuellung, strich;
        // Stroke width in viewBox units, scaled by sx when the plan is built.
        double staerke = 0;
        QString text;
        double groesse = 0;
        bool fett = false;
        int anker = 0;  // 0 start, 1 middle, 2 end
    };
    // The viewBox. Its origin is subtracted from every point, and its size divides the target size
    // to give the scale.
    QRectF sicht;
    // The font-family of the root element. When empty, PlanFuer falls back to a built-in family
    // name.
    QString schrift;
    std::vector<Element> elemente;
    // The scales it was drawn in (a few: the PDF, the printer, the preview's zoom).
    mutable std::vector<std::shared_ptr<const Zeichnungsplan>> plaene;
};

// The plan of `z` for the scale sx, sy on a device of `dpi`, from the
// drawing's cache when it was drawn so before.
const Zeichnungsplan& PlanFuer(const Zeichnung& z, double sx, double sy, double dpi) {
    // Exact comparison of the doubles: the same target rectangle on the same device yields
    // identical factors, so repeated pages hit the cache.
    for (const auto& g : z.plaene)
        if (g->sx == sx && g->sy == sy && g->dpi == dpi) return *g;
    auto g = std::make_shared<Zeichnungsplan>();
    g->sx = sx, g->sy = sy, g->dpi = dpi;
    // Maps a viewBox point to coordinates relative to the target's top-left corner. With a viewBox
    // origin of (10, 0) and sx = sy = 2, the point (15, 4) becomes (10, 8).
    auto punkt = [&](QPointF q) { return QPointF((q.x() - z.sicht.x()) * sx, (q.y() - z.sicht.y()) * sy); };
    // Index 0 is the regular raw font, index 1 the bold one. An invalid raw font means the family
    // supplies no glyphs, and its texts then go to einzeln.
    QRawFont roh[2];
    for (int fett = 0; fett < 2; ++fett) {
        QFont f(z.schrift.isEmpty() ? QStringLiteral("Liberation Sans") : z.schrift);
        f.setBold(fett == 1);
        // Kerning is off because the glyph positions below are built from per-glyph advances
        // alone.
        f.setKerning(false);
        f.setHintingPreference(QFont::PreferNoHinting);
        roh[fett] = QRawFont::fromFont(f);
    }
    // Glyph indexes and positions for the Texte entry at the same index. They are handed to the
    // run only after all elements are seen, because QGlyphRun takes whole lists.
    struct Sammlung {
        QList<quint32> glyphen;
        QList<QPointF> orte;
    };
    std::vector<Sammlung> gesammelt;
    for (const Zeichnung::Element& e : z.elemente) {
        switch (e.art) {
            case Zeichnung::Element::Art::Rechteck: {
                // The pen width scales with sx but never drops below 0.5 px. For example,
                // stroke-width 1 at sx 0.3 gives 0.5 px, not 0.3 px.
                const QPen stift = e.strich.isValid() ? QPen(e.strich, std::max(0.5, e.staerke * sx)) : QPen(Qt::NoPen);
                const QBrush pinsel = e.fuellung.isValid() ? QBrush(e.fuellung) : QBrush(Qt::NoBrush);
                // Linear search for a group with an equal pen and brush; a new group is appended.
                // Groups therefore keep the order in which their styles first appear.
                auto f = std::find_if(g->flaechen.begin(), g->flaechen.end(),
                                      [&](const auto& x) { return x.stift == stift && x.pinsel == pinsel; });
                if (f == g->flaechen.end()) f = g->flaechen.insert(g->flaechen.end(), {stift, pinsel, {}});
                // Both corners are mapped, so the width and height are scaled as well.
                f->rechtecke.push_back(QRectF(punkt(e.r.topLeft()), punkt(e.r.bottomRight())));
                break;
            }
            case Zeichnung::Element::Art::Linie: {
                // A line without a stroke colour draws nothing and is dropped.
                if (!e.strich.isValid()) break;
                const QPen stift(e.strich, std::max(0.5, e.staerke * sx));
                auto l = std::find_if(g->striche.begin(), g->striche.end(),
                                      [&](const auto& x) { return x.stift == stift; });
                if (l == g->striche.end()) l = g->striche.insert(g->striche.end(), {stift, {}});
                l->linien.push_back(QLineF(punkt(e.r.topLeft()), punkt(e.r.bottomRight())));
                break;
            }
            case Zeichnung::Element::Art::Text: {
                const QColor farbe = e.fuellung.isValid() ? e.fuellung : QColor(Qt::black);
                // Pixel size is font-size times the vertical scale, with a floor of 0.1. For
                // example, 16 at sy 1.25 gives 20 px.
                const double pixel = std::max(0.1, e.groesse * sy);
                if (!roh[e.fett ? 1 : 0].isValid()) {
                    QFont f(z.schrift.isEmpty() ? QStringLiteral("Liberation Sans") : z.schrift);
                    // Converts pixels into points for this device: 20 px at 96 dpi gives 20 * 72 /
                    // 96 = 15 pt.
                    f.setPointSizeF(pixel * 72 / dpi);
                    f.setBold(e.fett);
                    g->einzeln.push_back({farbe, f, punkt(e.r.topLeft()), e.anker, e.text});
                    break;
                }
                // The key includes the exact pixel size, so texts at different sizes never share a
                // run.
                auto t = std::find_if(g->texte.begin(), g->texte.end(), [&](const auto& x) {
                    return x.farbe == farbe && x.fett == e.fett && x.pixel == pixel;
                });
                // A new group gets a sized copy of the raw font. A matching Sammlung is appended
                // at the same time, which keeps gesammelt index-aligned with g->texte.
                if (t == g->texte.end()) {
                    t = g->texte.insert(g->texte.end(), {farbe, e.fett, pixel, {}});
                    QRawFont r = roh[e.fett ? 1 : 0];
                    r.setPixelSize(pixel);
                    t->lauf.setRawFont(r);
                    gesammelt.emplace_back();
                }
                Sammlung& s = gesammelt[static_cast<std::size_t>(t - g->texte.begin())];
                const QRawFont r = t->lauf.rawFont();
                // The width is the sum of the glyph advances. For example, advances 6, 6 and 8
                // give 20; with a middle anchor at x = 100 the text starts at 90, and the glyphs
                // land at 90, 96 and 102. The y value is the baseline, as in SVG.
                const QList<quint32> glyphen = r.glyphIndexesForString(e.text);
                const QList<QPointF> vorschub = r.advancesForGlyphIndexes(glyphen);
                double breite = 0;
                for (const QPointF& v : vorschub) breite += v.x();
                QPointF an = punkt(e.r.topLeft());
                an.rx() -= e.anker == 1 ? breite / 2 : e.anker == 2 ? breite : 0;
                for (qsizetype i = 0; i < glyphen.size(); ++i) {
                    s.glyphen.append(glyphen[i]);
                    s.orte.append(an);
                    an.rx() += vorschub[i].x();
                }
                break;
            }
        }
    }
    // Every run receives its complete glyph and position lists once, after all elements are
    // collected.
    for (std::size_t i = 0; i < g->texte.size(); ++i) {
        g->texte[i].lauf.setGlyphIndexes(gesammelt[i].glyphen);
        g->texte[i].lauf.setPositions(gesammelt[i].orte);
    }
    // At most four plans are kept. With four already present, the oldest (the front entry) is
    // erased before the new one is added.
    if (z.plaene.size() >= 4) z.plaene.erase(z.plaene.begin());
    z.plaene.push_back(g);
    return *z.plaene.back();
}

double Attr(const QXmlStreamAttributes& a, const char* name, double standard = 0) {
    bool ok = false;
    const double x = a.value(QLatin1String(name)).toDouble(&ok);
    return ok ? x : standard;
}

// "none", and any colour name that QColor cannot parse, both give an invalid QColor, which later
// means no fill or no stroke.
QColor Farbe(const QXmlStreamAttributes& a, const char* name, const char* standard) {
    const QString t = a.hasAttribute(QLatin1String(name)) ? a.value(QLatin1String(name)).toString()
                                                           : QString::fromLatin1(standard);
    return t == QLatin1String("none") ? QColor() : QColor(t);
}

// Returns null when the file cannot be read, when the viewBox does not hold exactly four parts, on
// any XML error, or when the viewBox is empty.
std::shared_ptr<const Zeichnung> ZeichnungLesen(const QString& pfad) {
    // A regular file of sensible size, read as the form definitions are.
    const auto inhalt = DateiLesen(pfad.toStdString(), FormulardateiHoechstens);
    if (!inhalt) return nullptr;
    QXmlStreamReader x(QByteArray(reinterpret_cast<const char*>(inhalt->data()),
                                  static_cast<qsizetype>(inhalt->size())));
    auto z = std::make_shared<Zeichnung>();
    while (!x.atEnd()) {
        // Only start elements matter here; end tags, character data and the rest are stepped over.
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        const auto a = x.attributes();
        const auto name = x.name();
        if (name == QLatin1String("svg")) {
            // The viewBox is split on spaces only.
            const QStringList v = a.value(QLatin1String("viewBox")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (v.size() != 4) return nullptr;
            z->sicht = QRectF(v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble());
            z->schrift = a.value(QLatin1String("font-family")).toString();
        } else if (name == QLatin1String("rect")) {
            // A rect defaults to a black fill, no stroke and a stroke width of 1.
            Zeichnung::Element e{Zeichnung::Element::Art::Rechteck, QRectF(Attr(a, "x"), Attr(a, "y"), Attr(a, "width"), Attr(a, "height")),
                                 Farbe(a, "fill", "#000000"), Farbe(a, "stroke", "none"), Attr(a, "stroke-width", 1), {}, 0, false, 0};
            z->elemente.push_back(e);
        } else if (name == QLatin1String("line")) {
            // The line's end points become the rectangle's corners. QRectF built from two points
            // is not normalised, so topLeft and bottomRight give back (x1, y1) and (x2, y2) even
            // when x2 < x1.
            Zeichnung::Element e{Zeichnung::Element::Art::Linie, QRectF(QPointF(Attr(a, "x1"), Attr(a, "y1")), QPointF(Attr(a, "x2"), Attr(a, "y2"))),
                                 QColor(), Farbe(a, "stroke", "none"), Attr(a, "stroke-width", 1), {}, 0, false, 0};
            z->elemente.push_back(e);
        } else if (name == QLatin1String("text")) {
            const QString anker = a.value(QLatin1String("text-anchor")).toString();
            // A text defaults to black at size 16. The anchor is coded 1 for middle, 2 for end and
            // 0 for anything else.
            Zeichnung::Element e{Zeichnung::Element::Art::Text, QRectF(Attr(a, "x"), Attr(a, "y"), 0, 0),
                                 Farbe(a, "fill", "#000000"), QColor(), 0, {}, Attr(a, "font-size", 16),
                                 a.value(QLatin1String("font-weight")) == QLatin1String("bold"),
                                 anker == QLatin1String("middle") ? 1 : anker == QLatin1String("end") ? 2 : 0};
            // readElementText reads up to the closing tag. A child element inside the text sets a
            // reader error, and the whole drawing is then rejected at the end.
            e.text = x.readElementText();
            z->elemente.push_back(e);
        } else {
            x.skipCurrentElement();  // not drawn, nor anything inside it
        }
    }
    // An empty viewBox would divide by zero in the scale, so such drawings are refused here.
    if (x.hasError() || z->sicht.isEmpty()) return nullptr;
    return z;
}

// Parsed once per file and kept for the run (the form images do not change).
std::shared_ptr<const Zeichnung> ZeichnungFuer(const QString& pfad) {
    // Failed reads are stored as null too, so a broken file is not read again on later pages.
    static std::map<QString, std::shared_ptr<const Zeichnung>> cache;
    auto it = cache.find(pfad);
    if (it == cache.end()) it = cache.emplace(pfad, ZeichnungLesen(pfad)).first;
    return it->second;
}

void ZeichnungMalen(QPainter& p, const Zeichnung& z, const QRectF& ziel) {
    // The scale is target size over viewBox size. For example, a viewBox 210 units wide drawn 2480
    // px wide gives sx of about 11.81.
    const double sx = ziel.width() / z.sicht.width(), sy = ziel.height() / z.sicht.height();
    // Without a device, 96 dpi is assumed.
    const double dpi = p.device() ? p.device()->logicalDpiY() : 96;
    const Zeichnungsplan& plan = PlanFuer(z, sx, sy, dpi);
    // save and restore wrap the translate and the pen, brush and font changes, so the page drawing
    // continues with its own state.
    p.save();
    p.translate(ziel.topLeft());
    for (const auto& f : plan.flaechen) {
        p.setPen(f.stift);
        p.setBrush(f.pinsel);
        p.drawRects(f.rechtecke.data(), static_cast<int>(f.rechtecke.size()));
    }
    // Lines are drawn with no brush set.
    p.setBrush(Qt::NoBrush);
    for (const auto& l : plan.striche) {
        p.setPen(l.stift);
        p.drawLines(l.linien.data(), static_cast<int>(l.linien.size()));
    }
    for (const auto& t : plan.texte) {
        p.setPen(t.farbe);
        // Glyph positions are already relative to the target, and the translate above moves them
        // into place.
        p.drawGlyphRun(QPointF(0, 0), t.lauf);
    }
    for (const auto& t : plan.einzeln) {
        p.setPen(t.farbe);
        p.setFont(t.schrift);
        QPointF an = t.an;
        if (t.anker > 0) {
            // The fallback text is measured with the device's metrics for the font actually used.
            const double w = QFontMetricsF(t.schrift, p.device()).horizontalAdvance(t.text);
            an.rx() -= t.anker == 1 ? w / 2 : w;
        }
        p.drawText(an, t.text);
    }
    p.restore();
}

}  // namespace

// With the TypeWriter hint, a missing family resolves to a fixed-pitch font. A size of zero or
// less becomes 10 pt. Kerning and hinting are off, as for the measurements, so that measured and
// drawn widths agree.
QFont SchriftFuer(const Druckschrift& s) {
    QFont f(QString::fromStdString(s.name));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(s.punkte > 0 ? s.punkte : 10);
    f.setBold(s.fett);
    f.setItalic(s.kursiv);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double QtTextmass::Breite(const Druckschrift& s, std::string_view t) const {
    // Reference pixels are converted to millimetres. For example, 600 px at 1200 dpi is 600 * 25.4
    // / 1200 = 12.7 mm.
    return Metrik(s).horizontalAdvance(Anzeige(t)) * 25.4 / Referenz;
}
double QtTextmass::Zeilenhoehe(const Druckschrift& s) const {
    return Metrik(s).lineSpacing() * 25.4 / Referenz;
}
double QtTextmass::Oberlaenge(const Druckschrift& s) const {
    return Metrik(s).ascent() * 25.4 / Referenz;
}

// index is 0-based; an index outside the report draws nothing. ursprung is a device-pixel offset
// added to every position.
void SeiteZeichnen(QPainter& p, const Bericht& b, int index, double pxProMm, QPointF ursprung) {
    if (index < 0 || index >= b.Seitenzahl()) return;
    auto punkt = [&](double x, double y) { return ursprung + QPointF(x * pxProMm, y * pxProMm); };
    const double dpi = p.device() ? p.device()->logicalDpiY() : 96;
    p.save();
    p.setPen(Qt::black);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The default font applies until the page's first font element.
    QFont schrift = SchriftFuer(Druckschrift{});
    for (const Berichtselement& e : b.seiten[static_cast<std::size_t>(index)].elemente) {
        switch (e.art) {
            case Berichtselement::Art::Schrift:
                schrift = SchriftFuer(e.schrift);
                // The point size on this device that gives the same millimetres.
                schrift.setPointSizeF(e.schrift.punkte * pxProMm * 25.4 / dpi);
                p.setFont(schrift);
                break;
            case Berichtselement::Art::Text: {
                const QString t = Anzeige(e.text);
                QPointF an = punkt(e.x, e.y);
                // For right-aligned text, x is the right edge. The text is shifted left by its
                // width in the current device font.
                if (e.rechts) an.rx() -= QFontMetricsF(p.font(), p.device()).horizontalAdvance(t);
                p.drawText(an, t);
                break;
            }
            case Berichtselement::Art::Linie: {
                QPen stift(Qt::black);
                stift.setWidthF(std::max(0.5, e.staerke * pxProMm));
                p.setPen(stift);
                p.drawLine(punkt(e.x, e.y), punkt(e.x2, e.y2));
                // Restores a plain black pen, so that the texts after the line are not drawn with
                // its width.
                p.setPen(Qt::black);
                break;
            }
            case Berichtselement::Art::Bild: {
                // For images, x2 and y2 are the width and height in millimetres, not an end point.
                const QRectF ziel(punkt(e.x, e.y), QSizeF(e.x2 * pxProMm, e.y2 * pxProMm));
                const QString pfad = QString::fromStdString(e.text);
                // A .svg suffix, in any case, goes through the own renderer. Every other file is
                // decoded as a raster image, and an unreadable or oversized file is skipped
                // without a message.
                if (QFileInfo(pfad).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
                    if (auto z = ZeichnungFuer(pfad)) ZeichnungMalen(p, *z, ziel);
                } else {
                    QImage bild;
                    if (const auto d = DateiLesen(e.text, FormulardateiHoechstens))
                        bild.loadFromData(d->data(), static_cast<int>(d->size()));
                    if (!bild.isNull()) p.drawImage(ziel, bild);
                }
                break;
            }
        }
    }
    p.restore();
}

bool SeitenAusgeben(QPrinter& drucker, const Bericht& b, int von, int bis, int skalierung) {
    // Full-page mode makes coordinate 0 the paper corner instead of the printable area's corner.
    drucker.setFullPage(true);
    drucker.setPageLayout(Papier(b));
    QPainter p;
    if (!p.begin(&drucker)) return false;
    // The scale is clamped to 10–400 %. For example, 600 dpi at 95 % gives 600 / 25.4 * 0.95 =
    // 22.44 px per mm.
    const double pxProMm = drucker.resolution() / 25.4 * std::clamp(skalierung, 10, 400) / 100.0;
    Ausgeben(p, b, von, bis, pxProMm, [&] { return drucker.newPage(); });
    return p.end();
}

std::optional<QByteArray> PdfDaten(const Bericht& b, int von, int bis, int skalierung) {
    QByteArray daten;
    bool gut = false;
    {
        QBuffer puffer(&daten);
        if (!puffer.open(QIODevice::WriteOnly)) return std::nullopt;
        QPdfWriter pdf(&puffer);
        pdf.setResolution(600);
        pdf.setCreator(QStringLiteral("Quarnel 2001/2002"));
        pdf.setPageLayout(Papier(b));
        QPainter p;
        if (!p.begin(&pdf)) return std::nullopt;
        const double pxProMm = pdf.resolution() / 25.4 * std::clamp(skalierung, 10, 400) / 100.0;
        Ausgeben(p, b, von, bis, pxProMm, [&] { return pdf.newPage(); });
        gut = p.end();
    }
    // Empty output counts as a failure as well.
    if (!gut || daten.isEmpty()) return std::nullopt;
    return daten;
}

bool PdfSchreiben(const QString& pfad, const Bericht& b, int von, int bis, int skalierung) {
    // Made in memory, then written as every output file is: whole or not at all.
    const auto daten = PdfDaten(b, von, bis, skalierung);
    // Success only when AusgabeSchreiben reports Speicherfehler::Keiner.
    return daten && AusgabeSchreiben(pfad.toStdString(),
                                     {reinterpret_cast<const uint8_t*>(daten->constData()),
                                      static_cast<std::size_t>(daten->size())}) ==
                        Speicherfehler::Keiner;
}

bool DruckerVorhanden() {
    // True as soon as the system lists any printer name.
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

std::string DruckerAnzeigename(const QPrinter& drucker) {
    QString name = drucker.printerName();
    // Falls back to the default printer's name when the printer has none set.
    if (name.isEmpty()) name = QPrinterInfo::defaultPrinterName();
    return DruckerportDeutsch(name.toStdString());
}

bool PdfAusgabe(const Bericht& b, const Ausgabedienste& d, int skalierung, int von, int bis) {
    // Without a file-dialog service nothing is asked and nothing is written. A cancelled dialog
    // also returns false, without a message.
    if (!d.dateiDialoge) return false;
    DateiDialogAnfrage a;
    a.titel = "Als PDF speichern";
    a.filter = "PDF-Dateien|*.PDF|Alle Dateien|*.*";
    a.standardEndung = "pdf";
    a.dateiname = "Quarnel.pdf";
    std::optional<std::string> pfad = d.dateiDialoge->Speichern(a);
    if (!pfad) return false;
    if (PdfSchreiben(QString::fromStdString(*pfad), b, von, bis, skalierung)) return true;
    if (d.meldungen)
        d.meldungen->Zeige(MeldungsTyp::Fehler,
                           "Die PDF-Datei kann nicht geschrieben werden:\r" + *pfad);
    return false;
}

bool OhneDrucker(const QPrinter& drucker, const Ausgabedienste& d) {
    // The service's check replaces the system query when one is given. Having an output file name
    // set means output is possible even without a printer.
    const bool vorhanden = d.druckerVorhanden ? d.druckerVorhanden() : DruckerVorhanden();
    return !vorhanden && drucker.outputFileName().isEmpty();
}

bool DruckerAusgabe(QPrinter& drucker, const Bericht& b, int von, int bis, int skalierung,
                    const Ausgabedienste& d) {
    if (OhneDrucker(drucker, d)) {
        // Without a message service the PDF is not offered either, and false is returned.
        if (!d.meldungen ||
            d.meldungen->Zeige(MeldungsTyp::Bestaetigung,
                               "Kein Drucker vorhanden!\rSollen die Seiten als PDF-Datei "
                               "gespeichert werden?",
                               KnopfJa | KnopfNein) != Antwort::Ja)
            return false;
        // The PDF holds the pages and the scale the user chose for the printer.
        return PdfAusgabe(b, d, skalierung, von, bis);
    }
    if (SeitenAusgeben(drucker, b, von, bis, skalierung)) return true;
    if (d.meldungen)
        d.meldungen->Zeige(MeldungsTyp::Fehler,
                           "Der Druck ist fehlgeschlagen.\rDrucker: " + DruckerAnzeigename(drucker));
    return false;
}

}  // namespace quarnel::gui
