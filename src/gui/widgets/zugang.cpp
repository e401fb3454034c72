#include "widgets/zugang.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QRegularExpression>
#include <QSet>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <map>

#include "shell/sprechtext.h"

namespace quarnel::gui {

QString Sprechtext(const QString& beschriftung) {
    QString t = QString::fromStdString(quarnel::Sprechtext(beschriftung.toStdString()));
    // The dash of a list ("- aus Beteiligung") is for the eye.
    if (t.startsWith(QStringLiteral("- "))) t = t.mid(2);
    return t;
}

void FeldBenennen(QWidget* feld, const QString& name, QLabel* beschriftung) {
    if (!feld) return;
    feld->setAccessibleName(Sprechtext(name));
    if (beschriftung) beschriftung->setBuddy(feld);
}

QString Personenname(const QString& zeile, bool ehefrau) {
    const std::string_view zusatz = quarnel::PersonenZusatz(ehefrau);
    return Sprechtext(zeile) + QString::fromUtf8(zusatz.data(), qsizetype(zusatz.size()));
}

void Ergebnisfeld(QLineEdit* feld) {
    if (!feld) return;
    feld->setReadOnly(true);
    feld->setFocusPolicy(Qt::StrongFocus);
    feld->setAccessibleDescription(QString());  // no range to type in
    QPalette p = feld->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    feld->setPalette(p);
}

namespace {

bool IstEingabe(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return !qobject_cast<const QComboBox*>(w->parentWidget()) &&  // a combo box's own edit
               !qobject_cast<const QAbstractSpinBox*>(w->parentWidget());
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QToolButton*>(w)) return true;
    if (auto* k = qobject_cast<const QAbstractButton*>(w)) return k->isCheckable();
    return false;
}

// A hidden label with the full name of `feld` (into `eigene` if given).
QLabel* VorleseBeschriftung(QWidget* feld, const QString& name, QLabel* eigene);

struct Platz {
    int zeile, spalte, hoehe, breite;
};

Platz PlatzVon(QGridLayout* g, int i) {
    Platz p{};
    g->getItemPosition(i, &p.zeile, &p.spalte, &p.hoehe, &p.breite);
    return p;
}

}  // namespace

void GitterBenennen(QGridLayout* gitter) {
    if (!gitter) return;
    for (int i = 0; i < gitter->count(); ++i) {
        QWidget* w = gitter->itemAt(i)->widget();
        if (!w || !IstEingabe(w) || !w->accessibleName().isEmpty()) continue;
        const Platz f = PlatzVon(gitter, i);
        // The row caption: the nearest label left of it in its row; the
        // column headings: the labels above it over its column, not those
        // that start at the first column (captions of rows and groups).
        QLabel* links = nullptr;
        int linksSpalte = -1;
        std::vector<std::pair<int, QString>> oben;
        for (int k = 0; k < gitter->count(); ++k) {
            auto* l = qobject_cast<QLabel*>(gitter->itemAt(k)->widget());
            if (!l || l->isHidden() || Sprechtext(l->text()).isEmpty()) continue;
            const Platz p = PlatzVon(gitter, k);
            if (p.zeile <= f.zeile && f.zeile < p.zeile + p.hoehe && p.spalte < f.spalte &&
                p.spalte > linksSpalte) {
                links = l;
                linksSpalte = p.spalte;
            } else if (p.zeile + p.hoehe <= f.zeile && p.spalte > 0 && p.spalte <= f.spalte &&
                       f.spalte < p.spalte + p.breite) {
                oben.emplace_back(p.zeile, Sprechtext(l->text()));
            }
        }
        std::sort(oben.begin(), oben.end());
        QStringList koepfe;
        for (const auto& [z, t] : oben) koepfe << t;
        QString name = links ? Sprechtext(links->text()) : QString();
        if (!koepfe.isEmpty())
            name += (name.isEmpty() ? QString() : QStringLiteral(" – ")) + koepfe.join(u' ');
        if (name.isEmpty())
            if (auto* k = qobject_cast<QAbstractButton*>(w)) name = k->text();
        if (name.isEmpty()) name = QString(w->toolTip()).replace(u'\n', u' ');
        // The caption leads to the first field of its row.
        const bool erstes = links && links->buddy() == nullptr;
        FeldBenennen(w, name, erstes ? links : nullptr);
    }
}

QString Vorgelesen(QWidget* w) {
    QAccessibleInterface* i = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    if (!i) return {};
    // The reader takes the labels' names and says the field's own name only
    // without them.
    QStringList teile;
    for (const auto& [beschriftung, art] : i->relations(QAccessible::Label))
        if (beschriftung)
            if (const QString t = Sprechtext(beschriftung->text(QAccessible::Name)); !teile.contains(t))
                teile << t;
    if (teile.isEmpty() && i->role() != QAccessible::ComboBox) {
        QString name = Sprechtext(i->text(QAccessible::Name));
        // A check box's "ja" says nothing of its question.
        if (qobject_cast<QAbstractButton*>(w) && w->accessibleName().isEmpty() && name.size() <= 3)
            name.clear();
        teile << name;
    }
    return teile.join(u' ').simplified();
}

std::vector<QWidget*> Eingaben(QWidget* wurzel) {
    std::vector<QWidget*> e;
    for (QWidget* w : wurzel->findChildren<QWidget*>())
        if (IstEingabe(w) && w->focusPolicy() != Qt::NoFocus &&
            !qobject_cast<QTabBar*>(w->parentWidget()))
            e.push_back(w);
    return e;
}

QWidget* Reiterblatt(QWidget* w, QWidget* wurzel) {
    for (QWidget* z = w ? w->parentWidget() : nullptr; z && z != wurzel; z = z->parentWidget()) {
        QWidget* stapel = z->parentWidget();
        if (stapel && qobject_cast<QTabWidget*>(stapel->parentWidget())) return z;
    }
    return wurzel;
}

void BeschriftungenSprechen(QWidget* seite) {
    // A group's title is a label of every field right in it: the field's own
    // name goes first.
    for (QWidget* w : Eingaben(seite)) {
        auto* gruppe = qobject_cast<QGroupBox*>(w->parentWidget());
        const QString name = Sprechtext(w->accessibleName());
        if (!gruppe || Sprechtext(gruppe->title()).isEmpty() || name.isEmpty()) continue;
        bool beschriftet = false;
        for (QLabel* l : gruppe->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            beschriftet = beschriftet || l->buddy() == w;
        if (!beschriftet) VorleseBeschriftung(w, name, nullptr);
    }
    for (QLabel* l : seite->findChildren<QLabel*>()) {
        QWidget* feld = l->buddy();
        if (!feld) continue;
        const QString name = Sprechtext(feld->accessibleName());
        // The reader takes the caption's name for the field's: the caption
        // says what the program built ("Familienstand seit", not "seit").
        if (!name.isEmpty() && name != l->accessibleName())
            l->setAccessibleName(name == Sprechtext(l->text()) ? QString() : name);
    }
}

namespace {

// The grid below `wurzel` that holds `w` and its place there.
QGridLayout* GitterVon(QWidget* w, QWidget* wurzel, Platz& p) {
    for (QWidget* z = w->parentWidget(); z; z = z->parentWidget()) {
        for (QGridLayout* g : z->findChildren<QGridLayout*>())
            if (const int i = g->indexOf(w); i >= 0) {
                p = PlatzVon(g, i);
                return g;
            }
        if (z == wurzel) break;
    }
    return nullptr;
}

QString Beschriftungstext(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w); l && !l->isHidden()) return Sprechtext(l->text());
    return {};
}

// What tells two fields of one name apart, by kind: the group around it,
// the caption of its row, the heading of its column.
QString Unterscheidung(int art, QWidget* w, QWidget* blatt) {
    if (art == 0) {
        for (QWidget* z = w->parentWidget(); z && z != blatt; z = z->parentWidget())
            if (auto* g = qobject_cast<QGroupBox*>(z); g && !Sprechtext(g->title()).isEmpty())
                return Sprechtext(g->title());
        return {};
    }
    Platz f{};
    QGridLayout* g = GitterVon(w, blatt, f);
    if (!g) return {};
    QString text;
    int naechste = -1;
    for (int k = 0; k < g->count(); ++k) {
        const QString t = Beschriftungstext(g->itemAt(k)->widget());
        if (t.isEmpty()) continue;
        const Platz p = PlatzVon(g, k);
        if (art == 1 && p.spalte == 0 && p.zeile <= f.zeile && f.zeile < p.zeile + p.hoehe && f.spalte > 0)
            return t;
        if (art == 2 && p.zeile + p.hoehe <= f.zeile && p.spalte <= f.spalte &&
            f.spalte < p.spalte + p.breite && p.spalte > 0 && p.zeile > naechste) {
            naechste = p.zeile;
            text = t;
        }
    }
    return text;
}

}  // namespace

void EindeutigBenennen(QWidget* seite) {
    std::map<QWidget*, std::map<QString, std::vector<QWidget*>>> blaetter;
    for (QWidget* w : Eingaben(seite)) {
        const QString name = w->accessibleName().isEmpty() ? Vorgelesen(w) : Sprechtext(w->accessibleName());
        if (!name.isEmpty()) blaetter[Reiterblatt(w, seite)][name].push_back(w);
    }
    for (auto& [blatt, namen] : blaetter)
        for (auto& [name, felder] : namen) {
            if (felder.size() < 2) continue;
            // A counter "(2)" says nothing: the group, the row or the column says more.
            QString basis = name;
            if (static const QRegularExpression zaehler(QStringLiteral(" \\(\\d+\\)$"));
                basis.contains(zaehler))
                basis.remove(zaehler);
            QStringList neu;
            for (int art = 0; art < 3 && neu.isEmpty(); ++art) {
                QStringList z;
                for (QWidget* w : felder) z << Unterscheidung(art, w, blatt);
                if (z.contains(QString()) || QSet<QString>(z.begin(), z.end()).size() != z.size())
                    continue;
                for (const QString& t : z)
                    neu << (basis.contains(t) ? basis : basis + QStringLiteral(" – ") + t);
                if (QSet<QString>(neu.begin(), neu.end()).size() != neu.size()) neu.clear();
            }
            if (neu.isEmpty())  // in their order on the tab
                for (size_t k = 0; k < felder.size(); ++k)
                    neu << name + QStringLiteral(" – %1. Eintrag").arg(k + 1);
            for (size_t k = 0; k < felder.size(); ++k) felder[k]->setAccessibleName(neu[qsizetype(k)]);
        }
}

void AuswahlBeschriften(QComboBox* feld) {
    QWidget* eltern = feld ? feld->parentWidget() : nullptr;
    const QString name = feld ? Sprechtext(feld->accessibleName()) : QString();
    if (!eltern || name.isEmpty()) return;
    QLabel* eigene = nullptr;
    for (QLabel* l : eltern->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (l->buddy() != feld) continue;
        if (l->property("vorlesen").toBool()) eigene = l;
        else if (Sprechtext(l->text()) == name || !Kennbuchstabe(l->text()).isNull()) return;
        // A shorter caption without an Alt letter ("1." over its columns) stays on screen only.
        else l->setBuddy(nullptr);
    }
    VorleseBeschriftung(feld, name, eigene);
}

namespace {

QLabel* VorleseBeschriftung(QWidget* feld, const QString& name, QLabel* eigene) {
    if (!eigene) {
        eigene = new QLabel(feld->parentWidget());
        eigene->setObjectName(feld->objectName() + QStringLiteral("Vorlesen"));
        eigene->setProperty("vorlesen", true);
        eigene->setTextFormat(Qt::PlainText);
        eigene->hide();
    }
    eigene->setText(QString(name).replace(u'&', QStringLiteral("&&")));
    eigene->setBuddy(feld);
    return eigene;
}

}  // namespace

namespace {

// Captions that say what a field is only with the row above them.
bool Kurzwort(const QString& t) {
    static const QStringList woerter{QStringLiteral("seit"), QStringLiteral("vom"),
                                     QStringLiteral("von"),  QStringLiteral("bis"),
                                     QStringLiteral("ab"),   QStringLiteral("als")};
    return woerter.contains(t);
}

// The caption of the nearest row above `zeile` that says more than a short word.
QString Obenzeile(QGridLayout* g, int zeile) {
    for (int z = zeile - 1; z >= 0; --z) {
        QLayoutItem* it = g->itemAtPosition(z, 0);
        QWidget* w = it ? it->widget() : nullptr;
        QString t;
        if (auto* l = qobject_cast<QLabel*>(w)) t = Sprechtext(l->text());
        else if (auto* k = qobject_cast<QAbstractButton*>(w)) t = Sprechtext(k->text());
        if (!t.isEmpty() && !Kurzwort(t)) return t;
    }
    return {};
}

}  // namespace

void ZeitraumBenennen(QGridLayout* gitter) {
    if (!gitter) return;
    const QString strich = QStringLiteral(" – ");
    for (int i = 0; i < gitter->count(); ++i) {
        QWidget* w = gitter->itemAt(i)->widget();
        if (!w || !IstEingabe(w)) continue;
        QString name = w->accessibleName();
        // "Im Inland ansässig vom bis" over two fields: "… vom" and "… bis".
        for (const QString& von : {QStringLiteral(" vom bis"), QStringLiteral(" von bis")}) {
            if (name.endsWith(von)) name.chop(4);
            else if (name.endsWith(von + strich + QStringLiteral("bis")))
                name = name.left(name.size() - von.size() - strich.size() - 3) + QStringLiteral(" bis");
        }
        // "seit", "vom" or "als" alone: with the caption of the row above
        // ("Familienstand seit"); "vom – bis", the end of such a period, as "… bis".
        if (Kurzwort(name.section(strich, 0, 0))) {
            const QString oben = Obenzeile(gitter, PlatzVon(gitter, i).zeile);
            if (!oben.isEmpty()) name = oben + u' ' + name.section(strich, -1);
        }
        if (name != w->accessibleName()) w->setAccessibleName(name);
    }
}

std::vector<QWidget*> Unbenannte(QWidget* wurzel) {
    std::vector<QWidget*> ohne;
    for (QWidget* w : wurzel->findChildren<QWidget*>()) {
        // A button with a picture only is as mute as an unnamed field.
        const bool bild = qobject_cast<QAbstractButton*>(w) &&
                          static_cast<QAbstractButton*>(w)->text().trimmed().isEmpty();
        if (!(IstEingabe(w) || bild) || w->focusPolicy() == Qt::NoFocus) continue;
        if (qobject_cast<QTabBar*>(w->parentWidget())) continue;  // the tab bar's scroll arrows
        if (Vorgelesen(w).isEmpty()) ohne.push_back(w);
    }
    return ohne;
}

QChar Kennbuchstabe(const QString& text) {
    for (int i = 0; i + 1 < text.size(); ++i)
        if (text[i] == u'&') {
            if (text[i + 1] != u'&') return text[i + 1].toUpper();
            ++i;
        }
    return {};
}

bool ReiterGleich(const QString& a, const QString& b) {
    return a == b || QString(a).remove(u'&') == QString(b).remove(u'&');
}

QString Menuebuchstaben(const QWidget* fenster) {
    QString belegt;
    const QMenuBar* leiste = fenster ? fenster->findChild<QMenuBar*>() : nullptr;
    if (!leiste) return belegt;
    for (const QAction* a : leiste->actions())
        if (const QChar c = Kennbuchstabe(a->text()); !c.isNull()) belegt += c;
    return belegt;
}

QString& Fensterbuchstaben() {
    static QString belegt;
    return belegt;
}

namespace {

// The letters a tab caption could take, the one it has first, then word
// beginnings, then the others.
QString Kandidaten(const QString& text, const QString& ausser) {
    QString k;
    auto nehmen = [&](QChar c) {
        c = c.toUpper();
        if (c.isLetterOrNumber() && c.unicode() < 128 && !k.contains(c) && !ausser.contains(c)) k += c;
    };
    if (const QChar c = Kennbuchstabe(text); !c.isNull()) nehmen(c);
    const QString blank = QString(text).remove(u'&');
    for (int runde = 0; runde < 2; ++runde)
        for (int i = 0; i < blank.size(); ++i)
            if (runde == 1 || i == 0 || !blank[i - 1].isLetterOrNumber()) nehmen(blank[i]);
    return k;
}

// One step of the matching of tabs to letters: tab t takes a letter of its
// candidates, moving another tab to another of its letters where needed.
bool Zuordnen(int t, const std::vector<QString>& kand, std::vector<QChar>& von,
              QString& besucht, std::map<QChar, int>& inhaber) {
    for (QChar c : kand[size_t(t)]) {
        if (besucht.contains(c)) continue;
        besucht += c;
        auto it = inhaber.find(c);
        if (it == inhaber.end() || Zuordnen(it->second, kand, von, besucht, inhaber)) {
            von[size_t(t)] = c;
            inhaber[c] = t;
            return true;
        }
    }
    return false;
}

}  // namespace

QString ReiterbuchstabenVergeben(const std::vector<QTabWidget*>& notizbuecher,
                                 const QString& belegt) {
    std::vector<std::pair<QTabWidget*, int>> reiter;
    for (QTabWidget* nb : notizbuecher)
        for (int i = 0; i < nb->count(); ++i) reiter.emplace_back(nb, i);
    const size_t n = reiter.size();
    std::vector<QString> kand(n);
    std::vector<QChar> von(n);
    std::map<QChar, int> inhaber;
    // Never a menu's letter (Alt+I stays the menu's): a tab whose caption
    // has no other free letter goes without one and is reached with Ctrl+Tab.
    for (size_t t = 0; t < n; ++t) {
        kand[t] = Kandidaten(reiter[t].first->tabText(reiter[t].second), belegt);
        QString besucht;
        Zuordnen(int(t), kand, von, besucht, inhaber);
    }
    QString genutzt;
    for (size_t t = 0; t < n; ++t) {
        auto [nb, i] = reiter[t];
        const QString blank = QString(nb->tabText(i)).remove(u'&');
        if (von[t].isNull()) {
            nb->setTabText(i, blank);
            continue;
        }
        genutzt += von[t];
        // The letter at a word beginning if it stands there, else its first place.
        int stelle = -1;
        for (int k = 0; k < blank.size() && stelle < 0; ++k)
            if (blank[k].toUpper() == von[t] && (k == 0 || !blank[k - 1].isLetterOrNumber())) stelle = k;
        if (stelle < 0)
            for (int k = 0; k < blank.size() && stelle < 0; ++k)
                if (blank[k].toUpper() == von[t]) stelle = k;
        nb->setTabText(i, blank.left(stelle) + u'&' + blank.mid(stelle));
    }
    return genutzt;
}

void ReiterWaehlen(QTabWidget* nb, int i, Qt::FocusReason grund) {
    nb->setCurrentIndex(i);
    QWidget* blatt = nb->widget(i);
    for (QWidget* z = blatt->nextInFocusChain(); z && z != blatt; z = z->nextInFocusChain())
        if (blatt->isAncestorOf(z) && z->isVisible() && z->isEnabled() &&
            (z->focusPolicy() & Qt::TabFocus) && !qobject_cast<QTabBar*>(z)) {
            z->setFocus(grund);
            return;
        }
    nb->tabBar()->setFocus(grund);
}

namespace {

QString Tippname(const QWidget* w) {
    return Sprechtext(QString(w->toolTip()).replace(u'\n', u' '));
}

// Keeps a tool button's name with its tool tip.
class Knopfnamen : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::ToolTipChange)
            if (auto* w = qobject_cast<QWidget*>(o); w && !Tippname(w).isEmpty())
                w->setAccessibleName(Tippname(w));
        return false;
    }
};

// The innermost notebook around `w` on a page; with the focus on the page's
// frame or the page itself (after a menu closed, a window came back), the
// page's outer notebook.
QTabWidget* NotizbuchUm(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (auto* nb = qobject_cast<QTabWidget*>(w)) return nb;
        if (auto* rahmen = qobject_cast<QMdiSubWindow*>(w))
            return rahmen->widget() ? rahmen->widget()->findChild<QTabWidget*>() : nullptr;
    }
    return nullptr;
}

// Shows the next (or previous) tab that can be chosen.
void ReiterWeiter(QTabWidget* nb, int schritt) {
    const int n = nb->count();
    for (int k = 1; k < n; ++k) {
        const int i = ((nb->currentIndex() + schritt * k) % n + n) % n;
        if (!nb->isTabEnabled(i) || !nb->isTabVisible(i)) continue;
        ReiterWaehlen(nb, i, Qt::TabFocusReason);
        return;
    }
}

class Seitentasten : public QObject {
  public:
    explicit Seitentasten(QMdiArea* bereich) : QObject(bereich), bereich_(bereich) {
        qApp->installEventFilter(this);
        bereich->installEventFilter(this);
        QObject::connect(bereich, &QMdiArea::subWindowActivated, this,
                         [this](QMdiSubWindow* w) { NichtVerdeckt(w); });
    }
    ~Seitentasten() override {
        if (qApp) qApp->removeEventFilter(this);
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        // The area installs its own filter when it is first shown: this one
        // goes before it again, so that the area never sees Ctrl+Tab.
        if (o == bereich_ && e->type() == QEvent::Show) {
            QMetaObject::invokeMethod(this, [this] {
                qApp->removeEventFilter(this);
                qApp->installEventFilter(this);
            }, Qt::QueuedConnection);
            return false;
        }
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease &&
            e->type() != QEvent::ShortcutOverride)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (!(k->modifiers() & Qt::ControlModifier) ||
            (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab))
            return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !bereich_->isAncestorOf(w)) return false;
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();  // no shortcut of the window takes it
            return false;
        }
        if (e->type() == QEvent::KeyPress && w == QApplication::focusWidget())
            if (QTabWidget* nb = NotizbuchUm(w)) {
                const bool zurueck = k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
                ReiterWeiter(nb, zurueck ? -1 : 1);
            }
        return true;
    }

    // A disabled page (the opener of a sub-page) never stays in front: its
    // sub-page comes back on top of it.
    void NichtVerdeckt(QMdiSubWindow* aktiv) {
        if (!aktiv || !aktiv->widget() || aktiv->widget()->isEnabled()) return;
        const QList<QMdiSubWindow*> alle = bereich_->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = alle.rbegin(); it != alle.rend(); ++it) {
            QMdiSubWindow* f = *it;
            if (f != aktiv && f->widget() && f->widget()->isEnabled() &&
                f->widget()->property("unterseite").toBool()) {
                QPointer<QMdiSubWindow> ziel = f;
                // After the area has finished activating the other window.
                QMetaObject::invokeMethod(this, [this, ziel] {
                    if (ziel) bereich_->setActiveSubWindow(ziel);
                }, Qt::QueuedConnection);
                return;
            }
        }
    }

  private:
    QMdiArea* bereich_;
};

// Names the editor of a table cell by its column and row when it shows.
class Zellennamen : public QObject {
  public:
    explicit Zellennamen(QAbstractItemView* tabelle) : QObject(tabelle), tabelle_(tabelle) {
        tabelle->viewport()->installEventFilter(this);
        for (QWidget* w : tabelle->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            w->installEventFilter(this);
            Benennen(w);
        }
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == tabelle_->viewport() && e->type() == QEvent::ChildAdded) {
            if (QObject* kind = static_cast<QChildEvent*>(e)->child(); kind->isWidgetType())
                kind->installEventFilter(this);
        } else if (o != tabelle_->viewport() &&
                   (e->type() == QEvent::Show || e->type() == QEvent::FocusIn)) {
            Benennen(static_cast<QWidget*>(o));
        }
        return false;
    }

  private:
    void Benennen(QWidget* w) {
        QModelIndex i = tabelle_->indexAt(w->geometry().center());
        if (!i.isValid()) i = tabelle_->currentIndex();
        if (!i.isValid()) return;
        const QAbstractItemModel* m = i.model();
        const QString spalte = Sprechtext(m->headerData(i.column(), Qt::Horizontal).toString());
        const QString zeile = m->headerData(i.row(), Qt::Vertical).toString();
        w->setAccessibleName(spalte + QStringLiteral(", Zeile ") +
                             (zeile.isEmpty() ? QString::number(i.row() + 1) : zeile));
        AuswahlBeschriften(qobject_cast<QComboBox*>(w));
    }
    QAbstractItemView* tabelle_;
};

}  // namespace

namespace {

// Keeps the selection of a combo box's list with its current entry: the
// reader says the selected entry of that list as the box's value.
class Wertanzeiger : public QObject {
  public:
    explicit Wertanzeiger(QComboBox* c) : QObject(c), c_(c) {
        c->installEventFilter(this);
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Abgleichen(); });
        Abgleichen();
    }
    bool eventFilter(QObject*, QEvent* e) override {
        // Set while its signals were blocked (a page loading its data).
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::Show) Abgleichen();
        return false;
    }
    void Abgleichen() {
        QItemSelectionModel* auswahl = c_->view() ? c_->view()->selectionModel() : nullptr;
        if (!auswahl) return;
        const QModelIndex i = c_->model()->index(c_->currentIndex(), c_->modelColumn(), c_->rootModelIndex());
        if (i.isValid() && !(auswahl->isSelected(i) && auswahl->selectedIndexes().size() == 1))
            auswahl->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
        else if (!i.isValid() && auswahl->hasSelection())
            auswahl->clear();
    }

  private:
    QComboBox* c_;
};

}  // namespace

void AuswahlSprechbar(QComboBox* feld) {
    if (!feld || feld->property("wertanzeiger").toBool()) return;
    feld->setProperty("wertanzeiger", true);
    new Wertanzeiger(feld);
}

void ListenknoepfeBenennen(QWidget* seite) {
    for (QPushButton* k : seite->findChildren<QPushButton*>()) {
        const QString text = Sprechtext(k->text());
        if (!k->accessibleName().isEmpty() || !k->text().contains(QStringLiteral("..")) ||
            !(text.isEmpty() || text == QStringLiteral("Liste")))
            continue;
        // By the caption of its row, else by the field beside it.
        QWidget* blatt = Reiterblatt(k, seite);
        QString wozu = Unterscheidung(1, k, blatt);
        Platz p{};
        if (QGridLayout* g = wozu.isEmpty() ? GitterVon(k, blatt, p) : nullptr)
            for (int i = 0; i < g->count() && wozu.isEmpty(); ++i) {
                QWidget* w = g->itemAt(i)->widget();
                if (w && w != k && IstEingabe(w) && PlatzVon(g, i).zeile == p.zeile)
                    wozu = Sprechtext(w->accessibleName());
            }
        // In a cell with its field ("Betrag ...." side by side).
        if (QWidget* zelle = k->parentWidget(); wozu.isEmpty() && zelle && zelle != blatt &&
                                                qobject_cast<QBoxLayout*>(zelle->layout()))
            for (QWidget* w : zelle->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                auto* l = qobject_cast<QLabel*>(w);
                if (l && l->buddy()) w = l->buddy();  // under the caption of its field
                if (!wozu.isEmpty()) break;
                if (IstEingabe(w)) wozu = Sprechtext(w->accessibleName());
                else if (l) wozu = Sprechtext(l->text());
            }
        if (wozu.isEmpty()) wozu = Sprechtext(QString(k->toolTip()).replace(u'\n', u' '));
        if (!wozu.isEmpty()) k->setAccessibleName(QStringLiteral("Liste: ") + wozu);
    }
}

void TabfolgeNachGitter(QGridLayout* gitter) {
    QWidget* eltern = gitter ? gitter->parentWidget() : nullptr;
    if (!eltern) return;
    // Row by row, left to right; a cell holding several controls keeps their order.
    std::vector<std::pair<std::pair<int, int>, QWidget*>> zellen;
    for (int i = 0; i < gitter->count(); ++i)
        if (QWidget* w = gitter->itemAt(i)->widget()) {
            const Platz p = PlatzVon(gitter, i);
            zellen.push_back({{p.zeile, p.spalte}, w});
        }
    std::stable_sort(zellen.begin(), zellen.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QWidget*> folge;
    for (const auto& [platz, w] : zellen) {
        if (w->focusPolicy() & Qt::TabFocus) folge.push_back(w);
        std::vector<QWidget*> innen;
        for (QWidget* z = w->nextInFocusChain(); z && z != w && w->isAncestorOf(z); z = z->nextInFocusChain())
            if (z->focusPolicy() & Qt::TabFocus) innen.push_back(z);
        // The chain may leave the cell and come back: every control in it, in chain order.
        for (QWidget* z : w->findChildren<QWidget*>())
            if ((z->focusPolicy() & Qt::TabFocus) && std::find(innen.begin(), innen.end(), z) == innen.end())
                innen.push_back(z);
        folge.insert(folge.end(), innen.begin(), innen.end());
    }
    for (size_t k = 1; k < folge.size(); ++k) QWidget::setTabOrder(folge[k - 1], folge[k]);
}

void HakenAnsagen(QAbstractItemView* liste, const QModelIndex& zeile) {
    QAccessibleInterface* l = liste ? QAccessible::queryAccessibleInterface(liste) : nullptr;
    QAccessibleTableInterface* t = l ? l->tableInterface() : nullptr;
    QAccessibleInterface* zelle = t && zeile.isValid() ? t->cellAt(zeile.row(), zeile.column()) : nullptr;
    if (!zelle) return;
    QAccessible::State geaendert;
    geaendert.checked = true;
    QAccessibleStateChangeEvent e(zelle, geaendert);
    QAccessible::updateAccessibility(&e);
}

namespace {

// A page and a tab page are panes with a name for the reader, which says
// the names of the panes it enters with the focus.
QAccessibleInterface* Bereichsfabrik(const QString&, QObject* o) {
    if (!o || !o->isWidgetType() || !o->property("sprechbereich").toBool()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(o), QAccessible::Pane);
}

}  // namespace

void Sprechbereich(QWidget* w, const QString& name) {
    static const bool eingerichtet = [] {
        QAccessible::installFactory(Bereichsfabrik);
        return true;
    }();
    (void)eingerichtet;
    if (!w) return;
    if (!w->property("sprechbereich").toBool()) {
        w->setProperty("sprechbereich", true);
        // A pane asked for before gets its role when next asked for.
        if (QAccessible::queryAccessibleInterface(w)->role() != QAccessible::Pane)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(w)));
    }
    w->setAccessibleName(Sprechtext(name));
}

QStringList Ansage(QWidget* vorher, QWidget* jetzt) {
    QStringList namen;
    QAccessibleInterface* alt = vorher ? QAccessible::queryAccessibleInterface(vorher) : nullptr;
    QList<QAccessibleInterface*> alte;
    for (QAccessibleInterface* i = alt; i; i = i->parent()) alte << i;
    QAccessibleInterface* neu = jetzt ? QAccessible::queryAccessibleInterface(jetzt) : nullptr;
    for (QAccessibleInterface* i = neu ? neu->parent() : nullptr; i && !alte.contains(i); i = i->parent())
        if ((i->role() == QAccessible::Pane || i->role() == QAccessible::Grouping ||
             i->role() == QAccessible::Dialog || i->role() == QAccessible::Window) &&
            !i->text(QAccessible::Name).isEmpty())
            namen.prepend(i->text(QAccessible::Name));
    return namen;
}

void SeitentitelSetzen(QWidget* seite, const QString& titel, const std::vector<QTabWidget*>& notizbuecher) {
    Sprechbereich(seite, titel);
    for (QTabWidget* nb : notizbuecher)
        for (int i = 0; i < nb->count(); ++i) Sprechbereich(nb->widget(i), nb->tabText(i));
    // A tab's scroll area is no stop of its own: the fields scroll it.
    for (QScrollArea* a : seite->findChildren<QScrollArea*>())
        if (a->widget() && !Eingaben(a->widget()).empty()) a->setFocusPolicy(Qt::NoFocus);
}

void SeiteErschliessen(QWidget* seite, const std::vector<QTabWidget*>& notizbuecher) {
    ReiterbuchstabenVergeben(notizbuecher, Fensterbuchstaben());
    for (QGridLayout* g : seite->findChildren<QGridLayout*>()) {
        GitterBenennen(g);
        ZeitraumBenennen(g);
    }
    for (QComboBox* c : seite->findChildren<QComboBox*>()) {
        AuswahlBeschriften(c);
        AuswahlSprechbar(c);
    }
    ListenknoepfeBenennen(seite);
    // The Tab key goes down the tab as the eye does (buttons and shown
    // values placed after the fields beside them).
    const QList<QGridLayout*> gitter = seite->findChildren<QGridLayout*>();
    for (auto it = gitter.rbegin(); it != gitter.rend(); ++it) TabfolgeNachGitter(*it);
    // The share follows the choice of who paid ("… gezahlt von", "Anteil Stpfl. in %").
    for (QComboBox* c : seite->findChildren<QComboBox*>())
        for (const QString& endung : {QStringLiteral("GezahltVon"), QStringLiteral("GetragenVon")})
            if (c->objectName().endsWith(endung))
                if (auto* anteil = seite->findChild<QWidget*>(c->objectName().chopped(endung.size()) +
                                                              QStringLiteral("AnteilStpfl")))
                    QWidget::setTabOrder(c, anteil);
    EindeutigBenennen(seite);
    BeschriftungenSprechen(seite);
    for (QAbstractItemView* t : seite->findChildren<QAbstractItemView*>())
        if (!t->property("zellennamen").toBool()) {
            t->setProperty("zellennamen", true);
            new Zellennamen(t);
        }
}

void KnoepfeBenennen(QWidget* wurzel) {
    auto* namen = new Knopfnamen(wurzel);
    for (QToolButton* b : wurzel->findChildren<QToolButton*>()) {
        if (!Tippname(b).isEmpty()) b->setAccessibleName(Tippname(b));
        b->installEventFilter(namen);
    }
}

void SeitentastenEinrichten(QMdiArea* bereich, QAbstractButton* vor, QAbstractButton* zurueck) {
    new Seitentasten(bereich);
    if (vor) vor->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    if (zurueck) zurueck->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
}

QWidget* OffeneSeite(QMdiArea* bereich, QMdiSubWindow* ausser) {
    const QList<QMdiSubWindow*> alle = bereich->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = alle.rbegin(); it != alle.rend(); ++it)
        if (*it != ausser && (*it)->widget() && (*it)->widget()->isEnabled()) return (*it)->widget();
    return nullptr;
}

double Kontrast(unsigned rgb1, unsigned rgb2) {
    auto leuchtdichte = [](unsigned rgb) {
        auto kanal = [](unsigned v) {
            const double c = v / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * kanal((rgb >> 16) & 0xFF) + 0.7152 * kanal((rgb >> 8) & 0xFF) +
               0.0722 * kanal(rgb & 0xFF);
    };
    const double a = leuchtdichte(rgb1), b = leuchtdichte(rgb2);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

namespace {

// `vorn` darkened (or lightened on a dark ground) until it stands 4.5:1 on `grund`.
QColor Lesbar(QColor vorn, const QColor& grund) {
    const unsigned g = grund.rgb() & 0xFFFFFF;
    const bool dunkler = QColor(grund).lightness() >= 128;
    for (int i = 0; i < 64 && Kontrast(vorn.rgb() & 0xFFFFFF, g) < 4.5; ++i)
        vorn = dunkler ? vorn.darker(110) : vorn.lighter(110);
    if (Kontrast(vorn.rgb() & 0xFFFFFF, g) < 4.5) vorn = dunkler ? QColor(Qt::black) : QColor(Qt::white);
    return vorn;
}

}  // namespace

void KontrastSichern(QPalette& p) {
    // Disabled text on its ground, and the ground of a selected row under its text.
    for (auto [text, grund] : {std::pair{QPalette::Text, QPalette::Base},
                               std::pair{QPalette::WindowText, QPalette::Window},
                               std::pair{QPalette::ButtonText, QPalette::Button}})
        p.setColor(QPalette::Disabled, text, Lesbar(p.color(QPalette::Disabled, text),
                                                    p.color(QPalette::Disabled, grund)));
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        p.setColor(g, QPalette::Highlight,
                   Lesbar(p.color(g, QPalette::Highlight), p.color(g, QPalette::HighlightedText)));
}

}  // namespace quarnel::gui
