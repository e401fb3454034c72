// The notice's document as lines: a text file directly, a PDF by its text
// (poppler), scans and PDF pages without text by Tesseract's German data.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "case/zeichensatz.h"
#include "results/bescheidlesen.h"

#ifdef QUARNEL_OCR
#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>
#endif

namespace quarnel {
namespace {

constexpr int Aufloesung = 300;  // dpi the PDF pages are rendered at

// Returns the text after the last dot, lowercased, or an empty string when there is no dot; for
// example "Bescheid.PDF" gives "pdf".
std::string Endung(const std::string& pfad) {
    const auto p = pfad.find_last_of('.');
    std::string e = p == std::string::npos ? "" : pfad.substr(p + 1);
    for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return e;
}

// Reads the whole file as raw bytes and returns false only when it cannot be opened.
bool Lesbar(const std::string& pfad, std::string& bytes) {
    std::ifstream in(pfad, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// compare() with a count only looks at the bytes that exist, so a file shorter than five bytes
// yields false instead of throwing.
bool IstPdf(const std::string& bytes) {
    return bytes.compare(0, 5, "%PDF-") == 0;
}
// u() answers 0 past the end, so a short or empty buffer never indexes out of range; the explicit
// length 4 is needed because the signature literals contain nul bytes.
bool IstBild(const std::string& b) {
    const auto u = [&](std::size_t i) { return i < b.size() ? static_cast<unsigned char>(b[i]) : 0; };
    return (u(0) == 0x89 && b.compare(1, 3, "PNG") == 0) || (u(0) == 0xFF && u(1) == 0xD8) ||
           b.compare(0, 4, "II*\0", 4) == 0 || b.compare(0, 4, "MM\0*", 4) == 0;
}

#ifdef QUARNEL_OCR
// Deleter for PixPtr, because pixDestroy takes the address of the pointer rather than the pointer.
struct PixFrei {
    void operator()(Pix* p) const { pixDestroy(&p); }
};
using PixPtr = std::unique_ptr<Pix, PixFrei>;

// An 8-bit gray page: grayscale makes Tesseract's binarisation steadier on
// photographed paper.
PixPtr Grau(Pix* p) {
    // A null page stays null; callers check the result, since the conversion can also fail.
    if (!p) return nullptr;
    Pix* g = pixConvertTo8(p, 0);
    return PixPtr(g);
}

// Renders page i of doc at Aufloesung dpi as 8-bit gray and copies it into a Pix; a page that
// cannot be created or rendered yields null.
PixPtr PdfSeite(poppler::document& doc, int i) {
    std::unique_ptr<poppler::page> seite(doc.create_page(i));
    if (!seite) return nullptr;
    poppler::page_renderer r;
    r.set_image_format(poppler::image::format_gray8);
    r.set_render_hint(poppler::page_renderer::antialiasing, true);
    r.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    poppler::image bild = r.render_page(seite.get(), Aufloesung, Aufloesung);
    if (!bild.is_valid()) return nullptr;
    const int b = bild.width(), h = bild.height();
    PixPtr pix(pixCreate(b, h, 8));
    pixSetResolution(pix.get(), Aufloesung, Aufloesung);
    for (int y = 0; y < h; ++y) {
        // Rows are addressed by bytes_per_row, not width, because rendered rows may be padded.
        const auto* zeile = reinterpret_cast<const uint8_t*>(bild.const_data()) + y * bild.bytes_per_row();
        for (int x = 0; x < b; ++x) pixSetPixel(pix.get(), x, y, zeile[x]);
    }
    return pix;
}

// Carries the progress callback and page position to Abbrechen, which Tesseract calls with
// desc.cancel_this pointing at this object.
struct Monitor {
    tesseract::ETEXT_DESC desc;
    const Lesefortschritt* f = nullptr;
    int seite = 0, seiten = 1;
};

bool Abbrechen(void* cancel_this, int) {
    auto* m = static_cast<Monitor*>(cancel_this);
    // Cancels only when a callback is set and answers false; the word count Tesseract passes is
    // ignored.
    return m->f && *m->f && !(*m->f)(m->seite, m->seiten, m->desc.progress);
}

// One page recognised into lines with their boxes and confidence.
bool SeiteErkennen(tesseract::TessBaseAPI& api, Pix* pix, int seite, int seiten,
                   const Lesefortschritt& f, Lesedokument& d) {
    api.SetImage(pix);
    api.SetSourceResolution(Aufloesung);
    Monitor m;
    m.f = &f;
    m.seite = seite;
    m.seiten = seiten;
    m.desc.cancel = &Abbrechen;
    m.desc.cancel_this = &m;
    // A failed recognition returns false, which the caller reports as an error for this page.
    if (api.Recognize(&m.desc) != 0) return false;
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    // With no iterator the page counts as recognised but adds no lines.
    if (!it) return true;
    do {
        std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
        // Inside do-while, continue still runs the Next() condition, so the loop advances past a
        // line without text.
        if (!text) continue;
        Lesezeile z;
        z.text = text.get();
        while (!z.text.empty() && (z.text.back() == '\n' || z.text.back() == ' ')) z.text.pop_back();
        z.seite = seite;
        int l, o, r, u;
        it->BoundingBox(tesseract::RIL_TEXTLINE, &l, &o, &r, &u);
        // Tesseract gives left, top, right and bottom, so width and height are differences; left
        // 100 and right 460 give breite 360.
        z.x = l, z.y = o, z.breite = r - l, z.hoehe = u - o;
        z.sicherheit = it->Confidence(tesseract::RIL_TEXTLINE);
        // the weakest word of the line decides: one bad digit is enough
        std::unique_ptr<tesseract::ResultIterator> w(new tesseract::ResultIterator(*it));
        do {
            std::unique_ptr<char[]> wort(w->GetUTF8Text(tesseract::RIL_WORD));
            // Only words containing a digit can lower the line's value: a line at 92 holding a
            // number word at 41 ends with sicherheit 41.
            if (wort && std::strpbrk(wort.get(), "0123456789"))
                z.sicherheit = std::min(z.sicherheit, w->Confidence(tesseract::RIL_WORD));
        } while (!w->IsAtFinalElement(tesseract::RIL_TEXTLINE, tesseract::RIL_WORD) &&
                 w->Next(tesseract::RIL_WORD));
        d.zeilen.push_back(std::move(z));
    } while (it->Next(tesseract::RIL_TEXTLINE));
    // Reports page seite as finished, so the count reaches seiten after the last page.
    if (f) f(seite + 1, seiten, 100);
    return true;
}

// The pages of a scan file (TIFF may hold several).
std::vector<PixPtr> BildSeiten(const std::string& pfad, const std::string& bytes) {
    std::vector<PixPtr> seiten;
    // For these signatures every page of a multi-page file is loaded; if any page fails to
    // convert, the whole result is empty, which callers treat as unreadable.
    if (bytes.compare(0, 4, "II*\0", 4) == 0 || bytes.compare(0, 4, "MM\0*", 4) == 0) {
        if (Pixa* pa = pixaReadMultipageTiff(pfad.c_str())) {
            for (int i = 0; i < pixaGetCount(pa); ++i) seiten.push_back(Grau(pixaGetPix(pa, i, L_CLONE)));
            pixaDestroy(&pa);
            for (auto& s : seiten)
                if (!s) return {};
            return seiten;
        }
    }
    // Single images, and TIFFs the multi-page reader rejects, are decoded from memory; roh frees
    // the raw decode once the gray copy exists.
    if (Pix* p = pixReadMem(reinterpret_cast<const l_uint8*>(bytes.data()), bytes.size())) {
        PixPtr roh(p);
        seiten.push_back(Grau(roh.get()));
        if (!seiten.back()) seiten.clear();
    }
    return seiten;
}
#endif

}  // namespace

// Answers whether recognition was compiled in, so callers can tell beforehand if only text files
// will work.
bool TexterkennungVorhanden() {
#ifdef QUARNEL_OCR
    return true;
#else
    return false;
#endif
}

// Splits text into lines: valid UTF-8 is kept, anything else is read as CP1252; a form feed at a
// line start begins the next page. "a\r\n\fb" gives "a" on page 0 and "b" on page 1, with seiten
// 2.
Lesedokument TextAlsDokument(std::string_view bytes) {
    Lesedokument d;
    const std::string text = GueltigesUtf8(bytes) ? std::string(bytes) : Cp1252ZuUtf8(bytes);
    std::size_t p = 0;
    int seite = 0;
    // The <= lets the part after a final newline through, so "a\n" yields "a" and an empty line;
    // the break ends the loop at the last part.
    while (p <= text.size()) {
        std::size_t e = text.find('\n', p);
        if (e == std::string::npos) e = text.size();
        std::string z = text.substr(p, e - p);
        if (!z.empty() && z.back() == '\r') z.pop_back();
        if (!z.empty() && z[0] == '\f') {
            ++seite;
            z.erase(0, 1);
        }
        d.zeilen.push_back({OhneSteuerzeichen(z), seite});
        if (e == text.size()) break;
        p = e + 1;
    }
    d.seiten = seite + 1;
    return d;
}

// Reads a notice from a path: content decides between PDF, image and plain text, and extension
// only rejects files that claim an image or PDF type but lack the signature.
Lesedokument BescheidDokumentLesen(const std::string& pfad, const Lesefortschritt& f) {
    Lesedokument d;
    std::string bytes;
    if (!Lesbar(pfad, bytes)) {
        d.fehler = "Die Datei lässt sich nicht lesen: " + pfad;
        return d;
    }
    const bool pdf = IstPdf(bytes), bild = IstBild(bytes);
    if (!pdf && !bild) {
        const std::string e = Endung(pfad);
        if (e == "png" || e == "jpg" || e == "jpeg" || e == "tif" || e == "tiff" || e == "pdf") {
            d.fehler = "Die Datei ist kein lesbares Bild und kein PDF: " + pfad;
            return d;
        }
        d = TextAlsDokument(bytes);
        if (f) f(1, 1, 100);
        return d;
    }
#ifdef QUARNEL_OCR
    // Recognition is set up lazily through start(), so PDFs with text never need the German data.
    tesseract::TessBaseAPI api;
    auto start = [&]() {
        if (api.Init(nullptr, "deu", tesseract::OEM_LSTM_ONLY) != 0) {
            d.fehler = "Die deutschen Daten der Texterkennung fehlen (tesseract-ocr-deu).";
            return false;
        }
        // a notice is one column of lines; keep the blanks between the columns
        api.SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
        api.SetVariable("preserve_interword_spaces", "1");
        api.SetVariable("user_defined_dpi", "300");
        api.SetVariable("debug_file", "/dev/null");
        return true;
    };
    if (pdf) {
        std::unique_ptr<poppler::document> doc(
            poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
        if (!doc || doc->is_locked()) {
            d.fehler = "Das PDF lässt sich nicht öffnen: " + pfad;
            return d;
        }
        // The page count is set first so that the error path and the text path both report it.
        d.seiten = doc->pages();
        // a PDF with text: its text, page by page, in the physical layout
        std::string text;
        for (int i = 0; i < d.seiten; ++i) {
            std::unique_ptr<poppler::page> s(doc->create_page(i));
            if (!s) continue;
            const poppler::byte_array b = s->text(poppler::rectf(), poppler::page::physical_layout).to_utf8();
            // Pages are joined with form feeds so TextAlsDokument assigns each line its page.
            if (i > 0) text += '\f';
            text.append(b.begin(), b.end());
        }
        // More than 20 digits counts as a PDF with real text; with 20 or fewer, every page is
        // rendered and recognised instead.
        if (std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) > 20) {
            Lesedokument t = TextAlsDokument(text);
            // The page count comes from the PDF, since TextAlsDokument only counts form feeds.
            t.seiten = d.seiten;
            if (f) f(d.seiten, d.seiten, 100);
            return t;
        }
        if (!start()) return d;
        for (int i = 0; i < d.seiten; ++i) {
            PixPtr p = PdfSeite(*doc, i);
            // The first failing page stops reading with an error; lines of earlier pages remain in
            // d.
            if (!p || !SeiteErkennen(api, p.get(), i, d.seiten, f, d)) {
                d.fehler = "Seite " + std::to_string(i + 1) + " ließ sich nicht erkennen.";
                return d;
            }
        }
        // erkannt marks lines that came from recognition, which carry boxes and confidence.
        d.erkannt = true;
        return d;
    }
    std::vector<PixPtr> seiten = BildSeiten(pfad, bytes);
    if (seiten.empty()) {
        d.fehler = "Das Bild lässt sich nicht lesen: " + pfad;
        return d;
    }
    if (!start()) return d;
    // Page count is set only after start() succeeds, so a missing language file leaves it at its
    // initial value.
    d.seiten = static_cast<int>(seiten.size());
    for (int i = 0; i < d.seiten; ++i)
        if (!SeiteErkennen(api, seiten[i].get(), i, d.seiten, f, d)) {
            d.fehler = "Seite " + std::to_string(i + 1) + " ließ sich nicht erkennen.";
            return d;
        }
    d.erkannt = true;
    return d;
#else
    d.fehler = "Dieses Programm wurde ohne Texterkennung gebaut; es liest nur Textdateien.";
    return d;
#endif
}

// Loads one page, counted from 0, as gray bytes; an unreadable file, a page index out of range or
// an unknown format returns the empty Seitenbild.
Seitenbild BescheidSeiteLaden(const std::string& pfad, int seite) {
    Seitenbild s;
#ifdef QUARNEL_OCR
    std::string bytes;
    if (!Lesbar(pfad, bytes)) return s;
    PixPtr p;
    if (IstPdf(bytes)) {
        std::unique_ptr<poppler::document> doc(
            poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
        if (doc && !doc->is_locked() && seite >= 0 && seite < doc->pages()) p = PdfSeite(*doc, seite);
    } else if (IstBild(bytes)) {
        std::vector<PixPtr> v = BildSeiten(pfad, bytes);
        // Only the requested page is moved out; the other pages are freed with v.
        if (seite >= 0 && seite < static_cast<int>(v.size())) p = std::move(v[seite]);
    }
    if (!p) return s;
    s.breite = static_cast<int>(pixGetWidth(p.get()));
    s.hoehe = static_cast<int>(pixGetHeight(p.get()));
    // Row-major buffer indexed y * breite + x, sized in size_t so large pages do not overflow int.
    s.grau.resize(static_cast<std::size_t>(s.breite) * s.hoehe);
    for (int y = 0; y < s.hoehe; ++y)
        for (int x = 0; x < s.breite; ++x) {
            l_uint32 v = 0;
            pixGetPixel(p.get(), x, y, &v);
            // The pages are 8-bit, so the gray value is the low byte of v.
            s.grau[static_cast<std::size_t>(y) * s.breite + x] = static_cast<uint8_t>(v);
        }
#else
    (void)pfad;
    (void)seite;
#endif
    return s;
}

}  // namespace quarnel
