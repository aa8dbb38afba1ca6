// The main window built whole on the offscreen platform: what the operator sees, what accessibility tools
// find, and that the operator's actions reach the presenter and the presenter's changes reach the widgets.

#include "importer/Importar.h"
#include "core/qt/ProgressBarWidget.h"
#include "importer/qt/ImportarView.h"
#include "platform/ui/qt/FlexGridView.h"
#include "tests/core/ProgramFixture.h"
#include "tests/support/LegacyTables.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <fmt/format.h>
#include <memory>
#include <set>
#include <vector>

namespace {

// Takes the explicit length instead of relying on a terminating null, so any `std::string_view`
// converts; captions with accents such as "Importación" arrive as UTF-8.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The name a screen reader or a UI automation tool reads for the widget.
QString accessibleName(QWidget* widget)
{
    // Widgets without an accessible interface give an empty name here, so `named` can never match
    // them.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// Builds the whole window once per test: the presenter `Importar` over a scripted event pump, then
// the Qt view over that presenter.
class ImportarWindow : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The view is built over the presenter `window`; processing events right after show() lets
        // queued layout and show events run, so tests read positions and visibility as the
        // operator would see them.
        view = std::make_unique<ImportarView>(window);
        view->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The view goes first, so its widgets are destroyed while the presenter and whatever the
        // base fixture set up still exist.
        view.reset();
        ProgramFixture::TearDown();
    }

    // The one widget of its kind that accessibility tools know by `name`.
    template <typename W>
    W* named(const QString& name)
    {
        // Every match is collected rather than stopping at the first, so two widgets sharing an
        // accessible name fail the test instead of passing on whichever comes first.
        std::vector<W*> found;
        for (W* widget : view->findChildren<W*>())
            if (accessibleName(widget) == name) found.push_back(widget);
        EXPECT_EQ(found.size(), 1u) << name.toStdString();
        // Null when nothing matched; callers check with ASSERT_NE before using the widget.
        return found.empty() ? nullptr : found.front();
    }
    template <typename W>
    W* designName(const char* name)
    {
        // Finds a widget by its object name, the name the form gave it, searching all descendants
        // of the view.
        W* widget = view->findChild<W*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLabel* labelWithText(const QString& text)
    {
        // The same exactly-one rule as `named`, but keyed on the text a label shows.
        std::vector<QLabel*> found;
        for (QLabel* label : view->findChildren<QLabel*>())
            if (label->text() == text) found.push_back(label);
        EXPECT_EQ(found.size(), 1u) << text.toStdString();
        return found.empty() ? nullptr : found.front();
    }
    // Where the widget stands in the window.
    QRect onScreen(QWidget* widget) const { return {widget->mapTo(view.get(), QPoint(0, 0)), widget->size()}; }

    // Declared before `window` because the presenter is built from it. Tests script it with `at(n,
    // ...)` and read `calls()` afterwards.
    ui::ScriptedEventPump pump;
    Importar window{pump};
    // Declared after `window` and created only in SetUp, once the presenter exists.
    std::unique_ptr<ImportarView> view;
};

TEST_F(ImportarWindow, TheTaskListStandsInItsOnScreenOrderWithTheSourcesBesideTheEntries)
{
    auto* frame = designName<QGroupBox>("Frame1");
    ASSERT_NE(frame, nullptr);
    std::vector<QCheckBox*> entries;
    for (QCheckBox* entry : frame->findChildren<QCheckBox*>()) entries.push_back(entry);
    ASSERT_EQ(entries.size(), 21u);
    // findChildren returns widgets in creation order, so they are sorted by their top edge to
    // compare them in the order the operator sees.
    std::sort(entries.begin(), entries.end(),
              [this](QCheckBox* a, QCheckBox* b) { return onScreen(a).top() < onScreen(b).top(); });

    // Maps each screen row to its entry index. Entries 19 and 20 are swapped: chkTabla(20) stands
    // above chkTabla(19).
    const std::vector<std::size_t> order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 19};
    // Entries that stay disabled from the start.
    const std::set<std::size_t> neverRun{4, 5, 6, 7, 8, 9, 14};
    const QList<QLabel*> labels = frame->findChildren<QLabel*>();
    for (std::size_t row = 0; row < order.size(); ++row) {
        const std::size_t i = order[row];
        QCheckBox* entry = entries[row];
        SCOPED_TRACE(testing::Message() << "row " << row << ", entry " << i);
        EXPECT_EQ(entry->objectName(), QStringLiteral("chkTabla(%1)").arg(i));
        EXPECT_EQ(entry->text(), qs(window.chkTabla[i].caption));
        EXPECT_EQ(accessibleName(entry), entry->text());
        EXPECT_EQ(entry->isEnabled(), !neverRun.contains(i));
        EXPECT_FALSE(entry->isChecked());
        EXPECT_TRUE(entry->isVisible());
        if (row > 0) {
            // Each entry starts at or below the previous one's bottom edge, so no two rows
            // overlap.
            EXPECT_GE(onScreen(entry).top(), onScreen(entries[row - 1]).bottom());
        }

        QStringList beside;
        const QRect box = onScreen(entry);
        for (QLabel* label : labels) {
            const QRect at = onScreen(label);
            // A label counts as beside an entry when it starts at or right of the box's right edge
            // and its vertical centre falls within the box's height.
            if (at.left() >= box.right() && at.center().y() >= box.top() && at.center().y() <= box.bottom())
                beside << label->text();
        }
        // An entry with no source file has no label beside it; any other has exactly one, reading
        // its source.
        if (kTareas[i].fuente.empty()) {
            EXPECT_TRUE(beside.isEmpty()) << beside.join('|').toStdString();
        } else {
            EXPECT_EQ(beside, QStringList{qs(kTareas[i].fuente)});
        }
    }
    // What the operator reads at the end of the list.
    EXPECT_EQ(entries[1]->text(), QStringLiteral("Clientes................................."));
    EXPECT_EQ(entries[18]->text(), QStringLiteral("Saldos Stock"));
    // Indexed by screen row, so entries[19] is chkTabla(20) and entries[20] is chkTabla(19), as
    // `order` maps them.
    EXPECT_EQ(entries[19]->text(), QStringLiteral("ORDENES DE COMPRA PENDIENTE"));
    EXPECT_EQ(entries[19]->accessibleDescription(), QStringLiteral("FORCOMPR.DBF"));
    EXPECT_EQ(entries[20]->text(), QStringLiteral("CREAR DISPARADORES"));

    QLabel* note = labelWithText(QStringLiteral("ESTOS PROCESOS REQUIEREN VACIAR MOVIMIENTOS"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    // The note stands below the last entry on screen.
    EXPECT_GE(onScreen(note).top(), onScreen(entries.back()).bottom());
}

TEST_F(ImportarWindow, EveryControlStartsWithItsCaptionAndState)
{
    EXPECT_EQ(view->windowTitle(), QString::fromUtf8("Importación de Datos - TEMO - VELL"));

    struct ButtonAtStart {
        const char* caption;
        bool enabled;
    };
    // Every push button the view holds, with its enabled state before any run; the size check
    // below rules out any extra button.
    const ButtonAtStart buttons[] = {
        {"Iniciar/Importar", true},
        {"Cancelar", false},
        {"Vacia Articulos y precios...", false},
        {"Vacia movimientos...", true},
        {"Actualizar estatisticas/acumuladores", true},
        {"Crear Trigger", false},
        {"Eliminar Trigger", false},
        {"Elimina duplicado lista", true},
        {"PROV.LO", true},
        {"Corregir precios OC letra C", true},
        {"Saldo inicial de cheques", true},
        {"Updatea NETO_FTE en Prov.", true},
    };
    EXPECT_EQ(view->findChildren<QPushButton*>().size(), std::size(buttons));
    for (const ButtonAtStart& b : buttons) {
        // The accessible name must equal the caption, and only one button may carry it.
        auto* button = named<QPushButton>(QString::fromUtf8(b.caption));
        ASSERT_NE(button, nullptr) << b.caption;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(button->isEnabled(), b.enabled) << b.caption;
        EXPECT_TRUE(button->isVisible()) << b.caption;
    }

    struct BoxAtStart {
        const char* label;
        const char* designName;
        const char* text;
    };
    // Each text box's label, its form name and its starting text.
    const BoxAtStart boxes[] = {
        {"Directorio de Datos", "TxtPathDatos", "d:\\migrar"},
        {"Cuenta Ajuste Clientes:", "txtFields(0)", "71104"},
        {"Cuenta Ajuste Proveedores:", "txtFields(1)", "71104"},
        {"Cuenta Cheques en Cartera:", "txtFields(2)", "1110102"},
        {"Cuenta Ajuste Ch Cartera:", "txtFields(3)", "71104"},
    };
    for (const BoxAtStart& b : boxes) {
        SCOPED_TRACE(b.label);
        auto* box = named<QLineEdit>(QString::fromUtf8(b.label));
        QLabel* label = labelWithText(QString::fromUtf8(b.label));
        ASSERT_NE(box, nullptr);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(box->objectName(), QString::fromUtf8(b.designName));
        EXPECT_EQ(box->text(), QString::fromUtf8(b.text));
        EXPECT_TRUE(box->isEnabled());
        // The buddy ties the label to its box, so the label's shortcut moves focus to the box.
        EXPECT_EQ(label->buddy(), box);
        EXPECT_LE(onScreen(label).bottom(), onScreen(box).top());  // the label stands above its box
        // Accessibility tools are told which label names the box.
        bool labelled = false;
        // The box's Label relations list each interface that labels it; one of them must be this
        // QLabel.
        for (const auto& [other, relation] :
             QAccessible::queryAccessibleInterface(box)->relations(QAccessible::Label))
            labelled = labelled || other->object() == label;
        EXPECT_TRUE(labelled);
    }

    // Error grid shown; the work grid and its edit box are hidden until something uses them.
    auto* errores = designName<ui::FlexGridView>("MSFlexGrid1");
    auto* trabajo = designName<ui::FlexGridView>("MSFlexGrid2");
    auto* edit = designName<QLineEdit>("TxtEdit");
    ASSERT_TRUE(errores && trabajo && edit);
    EXPECT_TRUE(errores->isVisible());
    EXPECT_FALSE(trabajo->isVisible());
    EXPECT_FALSE(edit->isVisible());

    auto* text1 = designName<QPlainTextEdit>("Text1");
    ASSERT_NE(text1, nullptr);
    EXPECT_TRUE(text1->isVisible());
    EXPECT_EQ(text1->toPlainText(), QStringLiteral("Text1"));
    // The log box starts with the text "Text1", and its vertical scroll bar always shows.
    EXPECT_EQ(text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    for (const char* name : {"lblTabla", "LblDetalle"}) {
        auto* label = designName<QLabel>(name);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible()) << name;
        // Both status labels are empty before any run.
        EXPECT_TRUE(label->text().isEmpty()) << name;
    }
    // The progress bar shows only while a script runs.
    auto* status = designName<ProgressBarWidget>("picStatus");
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->isVisible());
}

TEST_F(ImportarWindow, AClickOnIniciarWithNothingTickedRunsAndEndsAtOnce)
{
    auto* importar = named<QPushButton>(QStringLiteral("Iniciar/Importar"));
    auto* cancelar = named<QPushButton>(QStringLiteral("Cancelar"));
    ASSERT_TRUE(importar && cancelar);
    int changes = 0;
    bool sawRunning = false;
    // Wraps the presenter's change callback. The old one is captured by value and called first, so
    // the widgets are updated before the running state is read from them.
    window.alCambiar = [&, shown = window.alCambiar] {
        ++changes;
        shown();
        // Running is seen when Iniciar is disabled and Cancelar enabled at the same moment.
        sawRunning = sawRunning || (!importar->isEnabled() && cancelar->isEnabled());
    };
    importar->click();
    EXPECT_EQ(changes, 2);  // into the run and back to rest
    EXPECT_TRUE(sawRunning);
    // By the time click() returns, the whole run has ended synchronously.
    EXPECT_FALSE(window.ejecutando());
    EXPECT_TRUE(importar->isEnabled());
    EXPECT_FALSE(cancelar->isEnabled());
    EXPECT_TRUE(designName<QLabel>("lblTabla")->text().isEmpty());
}

TEST_F(ImportarWindow, TheTickedEntriesRunFromTheWidgetsAndCancelarStopsTheRun)
{
    testing_support::TempFolder legacy;
    using testing_support::text;
    // Empty cities, two customers and one supplier, so each ticked entry has records to read.
    testing_support::LegacyTables()
        .table("fciudade", {})
        .table("FCLIENTE", {{{"CODI_FCL", text("000001")}}, {{"CODI_FCL", text("000002")}}})
        .table("FPROVEED", {{{"CODI_FPR", text("1")}}})
        .write(legacy.path());
    auto* path = named<QLineEdit>(QStringLiteral("Directorio de Datos"));
    auto* importar = named<QPushButton>(QStringLiteral("Iniciar/Importar"));
    auto* cancelar = named<QPushButton>(QStringLiteral("Cancelar"));
    auto* elimD = named<QPushButton>(QStringLiteral("Elimina duplicado lista"));
    auto* clientes = named<QCheckBox>(qs(kTareas[1].caption));
    auto* proveedores = named<QCheckBox>(qs(kTareas[2].caption));
    auto* lblTabla = designName<QLabel>("lblTabla");
    ASSERT_TRUE(path && importar && cancelar && elimD && clientes && proveedores && lblTabla);

    path->selectAll();
    // Select-all then insert replaces the text as typing would; the next line shows the model
    // receives it at once.
    path->insert(QString::fromStdString(legacy.path().string()));
    EXPECT_EQ(window.TxtPathDatos.text, legacy.path().string());
    // Ticks entries 1 and 2 only; the first entry's value stays 0.
    clientes->click();
    proveedores->click();
    EXPECT_EQ(window.chkTabla[1].value, 1);
    EXPECT_EQ(window.chkTabla[2].value, 1);
    EXPECT_EQ(window.chkTabla[0].value, 0);

    const QString clientesAcabado = "Tabla: " + qs(kTareas[1].caption);
    // Runs at the pump's first call, which comes after the first customer. Only there can the
    // window be checked mid-run.
    pump.at(1, [&] {
        // Window events run, as the program's pump lets them between records; the window then shows the run:
        // only "Cancelar" starts nothing new.
        QApplication::processEvents();
        EXPECT_FALSE(importar->isEnabled());
        EXPECT_FALSE(path->isEnabled());
        EXPECT_FALSE(elimD->isEnabled());
        EXPECT_TRUE(cancelar->isEnabled());
        EXPECT_EQ(view->focusWidget(), cancelar);
        EXPECT_EQ(lblTabla->text(), clientesAcabado);
        EXPECT_FALSE(view->close());  // no question while a run is under way
        EXPECT_TRUE(view->isVisible());
        // Clicked from inside the pump, so the run sees the cancel at its next step and stops
        // before "Proveedores".
        cancelar->click();
    });
    importar->click();

    EXPECT_EQ(pump.calls(), 2);  // after the first customer, and after the entry
    EXPECT_EQ(window.LblDetalle.caption, "CANCELADO");
    EXPECT_TRUE(window.Cancelado);
    EXPECT_EQ(lblTabla->text(), clientesAcabado);  // "Proveedores" never started
    EXPECT_TRUE(importar->isEnabled());
    EXPECT_TRUE(path->isEnabled());
    EXPECT_TRUE(elimD->isEnabled());
    EXPECT_FALSE(cancelar->isEnabled());
}

// The error list as a task fills it, more rows than it has room for: the rows fill its height with the newest
// at the bottom, the scroll bar stands beside them, and a row whose text its column cuts shows it whole.
TEST_F(ImportarWindow, TheErrorListShowsItsLastPageWithItsScrollBarAndEachRowWholeOverIt)
{
    // More refusals than the list has room for, so it must scroll.
    constexpr int kRefused = 25;
    testing_support::TempFolder legacy;
    std::vector<testing_support::LegacyRow> customers;
    // Codes are zero-padded to six digits: 000001 to 000025.
    for (int i = 1; i <= kRefused; ++i) customers.push_back({{"CODI_FCL", testing_support::text(fmt::format("{:06}", i))}});
    testing_support::LegacyTables().table("fciudade", {}).table("FCLIENTE", customers).write(legacy.path());
    auto* path = named<QLineEdit>(QStringLiteral("Directorio de Datos"));
    auto* limite = named<QCheckBox>(QStringLiteral("LIMITE DE CREDITOS"));
    auto* errores = designName<ui::FlexGridView>("MSFlexGrid1");
    ASSERT_TRUE(path && limite && errores);
    path->setText(QString::fromStdString(legacy.path().string()));
    // Ticks the credit-limit entry, the one the previous test reaches as chkTabla[0].
    limite->click();
    // No customer has an account yet: every one is refused.
    prompter.expectMessage(ui::startsWith(fmt::format("{} registros de FCLIENTE no se importaron", kRefused)),
                           ui::vbOKOnly | ui::vbExclamation, "Migrador", ui::vbOK);
    named<QPushButton>(QStringLiteral("Iniciar/Importar"))->click();
    QApplication::processEvents();
    ASSERT_TRUE(prompter.satisfied()) << prompter.report();
    const auto refusal = [](int record) {
        // `{1:06}` gives the six-digit code and `{1:04}` the account's four-digit suffix. Record
        // 3, for example, gives "000003" and account 11401010003.
        return QString::fromStdString(fmt::format("Tabla FCLIENTE, registro {0}, CODI_FCL \"{1:06}\": la cuenta 1140101{1:04} "
                                                  "no existe todavía; sus límites de crédito no se importan",
                                                  record, record));
    };

    // The caption row, then as many rows as fill the rest of the list, down to the newest at its bottom edge.
    const int rowHeight = errores->rowHeight(0);
    // How many whole rows the viewport holds; the next check requires the height to be an exact
    // multiple, so no half row shows.
    const int page = errores->viewport()->height() / rowHeight;
    ASSERT_GT(page, 5);
    EXPECT_EQ(errores->viewport()->height() % rowHeight, 0);
    // The viewport's last pixel row lies in its bottom row, which must hold the newest refusal.
    const QModelIndex newest = errores->indexAt(QPoint(1, errores->viewport()->height() - 1));
    EXPECT_EQ(newest.siblingAtColumn(1).data().toString(), refusal(kRefused));
    EXPECT_EQ(newest.siblingAtColumn(0).data().toString(), QString::number(kRefused));
    EXPECT_EQ(newest.row(), errores->tableModel()->rowCount() - 1);
    // The table model carries one page of rows; the scroll bar's value moves `topRow`, which picks
    // what the page shows.
    EXPECT_EQ(errores->tableModel()->rowCount(), page);
    // The first visible row is the caption, so the second holds record kRefused - page + 2. With
    // page 10, for example, that is record 17, and rows 17 to 25 fill the rest.
    EXPECT_EQ(errores->indexAt(QPoint(1, rowHeight * 2 - 1)).siblingAtColumn(1).data().toString(),
              refusal(kRefused - page + 2));

    // The scroll bar shows the last page, with the rows above it.
    QScrollBar* bar = errores->rowScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->value(), window.MSFlexGrid1.topRow());
    // Value at maximum means the last page is showing; a maximum above the minimum means there is
    // more to scroll to.
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_GT(bar->maximum(), bar->minimum());
    // The bar stands to the right of the rows, not over them.
    EXPECT_GT(onScreen(bar).left(), onScreen(errores->viewport()).right());

    // Moved to the top, the list shows its first rows; the first refusal's whole text is the tooltip over it,
    // its column being narrower than the text. It stands in grid row 2, under the empty row the list starts
    // with.
    bar->setValue(bar->minimum());
    EXPECT_EQ(window.MSFlexGrid1.topRow(), 1);
    // Grid row 2, column 1: the first refusal's text cell, below the caption row and the empty
    // row.
    const QRect first = errores->visualRect(errores->tableModel()->cellIndex(2, 1));
    ASSERT_TRUE(first.isValid());
    // The text is wider than its cell, so the cell shows it cut.
    EXPECT_GT(errores->fontMetrics().horizontalAdvance(refusal(1)), first.width());
    // Hovering the text cell or the number cell of the same row both give the row's whole text.
    for (const QPoint at : {first.center(), QPoint(errores->columnWidth(0) / 2, first.center().y())}) {
        QHelpEvent hover(QEvent::ToolTip, at, errores->viewport()->mapToGlobal(at));
        QApplication::sendEvent(errores->viewport(), &hover);
        EXPECT_EQ(QToolTip::text(), refusal(1));
    }
}

TEST_F(ImportarWindow, ModelChangesReachTheWidgetsWhenThePresenterSaysSo)
{
    auto* detalle = designName<QLabel>("LblDetalle");
    auto* lblTabla = designName<QLabel>("lblTabla");
    auto* crear = named<QPushButton>(QStringLiteral("Crear Trigger"));
    auto* limite = named<QCheckBox>(QStringLiteral("LIMITE DE CREDITOS"));
    auto* text1 = designName<QPlainTextEdit>("Text1");
    ASSERT_TRUE(detalle && lblTabla && crear && limite && text1);

    window.LblDetalle.caption = "Procesando Registro 7";
    window.lblTabla.caption = "Tabla: Saldos Stock\r\nterminado";
    window.CmdCrearTrigger.enabled = true;
    window.chkTabla[0].value = 1;
    window.Text1.text = "Text1\r\nRegistro 3: CODIGO";
    // The models were set directly; the widgets reflect them only once `cambio()` is called.
    window.cambio();
    EXPECT_EQ(detalle->text(), QStringLiteral("Procesando Registro 7"));
    // The model's "\r\n" line ends show as "\n" in the label.
    EXPECT_EQ(lblTabla->text(), QStringLiteral("Tabla: Saldos Stock\nterminado"));
    EXPECT_TRUE(crear->isEnabled());
    EXPECT_TRUE(limite->isChecked());
    EXPECT_EQ(text1->toPlainText(), QStringLiteral("Text1\nRegistro 3: CODIGO"));

    window.Text1.text = "otro";
    // A second `cambio()` replaces the log text rather than appending to it.
    window.cambio();
    EXPECT_EQ(text1->toPlainText(), QStringLiteral("otro"));

    // The operator's edits go to the models, with the lines ended as the models end them.
    text1->setPlainText(QStringLiteral("a\nb"));
    // Edits travel the other way too: "\n" goes back to the model as "\r\n".
    EXPECT_EQ(window.Text1.text, "a\r\nb");
    // A click toggles the entry that was ticked above, so its value returns to 0.
    limite->click();
    EXPECT_EQ(window.chkTabla[0].value, 0);
}

TEST_F(ImportarWindow, ABoxBeingTypedInKeepsItsCursorWhenOtherModelsChange)
{
    auto* cuenta = named<QLineEdit>(QStringLiteral("Cuenta Ajuste Clientes:"));
    ASSERT_NE(cuenta, nullptr);
    cuenta->setCursorPosition(2);
    // Typed with the cursor at 2, the key turns "71104" into "719104", leaving the cursor at 3.
    QKeyEvent nine(QEvent::KeyPress, Qt::Key_9, Qt::NoModifier, QStringLiteral("9"));
    QApplication::sendEvent(cuenta, &nine);
    EXPECT_EQ(window.txtFields[0].text, "719104");
    ASSERT_EQ(cuenta->cursorPosition(), 3);

    window.LblDetalle.caption = "Procesando Registro 1";
    // A refresh caused by another model must not reset the box being edited: its text and cursor
    // stay put.
    window.cambio();
    EXPECT_EQ(cuenta->text(), QStringLiteral("719104"));
    EXPECT_EQ(cuenta->cursorPosition(), 3);
}

TEST_F(ImportarWindow, ClosingIsRefusedWhenTheOperatorAnswersNo)
{
    const auto question = ui::startsWith("ACTUALIZASTE LOS ACUMULADORES...??");
    // Answering No to the accumulators question refuses the close, so close() returns false and
    // the window stays shown.
    prompter.expectMessage(question, ui::vbYesNo | ui::vbQuestion, "Atencion", ui::vbNo);
    EXPECT_FALSE(view->close());
    EXPECT_TRUE(view->isVisible());

    prompter.expectMessage(question, ui::vbYesNo | ui::vbQuestion, "Atencion", ui::vbYes);
    // The same question answered Yes lets the window close.
    EXPECT_TRUE(view->close());
    EXPECT_FALSE(view->isVisible());
}

}  // namespace
