// scripts/run-demo.sh as an installer starts it, in a demo folder of the test's own (MIGRA_DEMO), with a
// display and Qt drawing offscreen: the program it starts is ended once it runs (it opens on its modal
// log-in). The second start keeps what the installer changed in the legacy folder, the cheque file and the
// database, and still adds the demo rows the database lacks.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LegacyFixtures.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace {

using testing_support::ChildProcess;
using Environment = std::map<std::string, std::optional<std::string>>;
using Tables = std::map<std::string, std::vector<std::string>>;

const std::filesystem::path kSource = SOURCE_FOLDER;
const std::filesystem::path kScript = kSource / "scripts/run-demo.sh";

class RunDemo : public ::testing::Test {
protected:
    // What a start left: whether the script got as far as the program, its exit status, and what it printed.
    struct Start {
        bool programRan = false;
        int status = 0;
        std::string output, errors;
    };

    // Starts the script; once its process runs the program, ends it.
    Start start(const Environment& environment)
    {
        ChildProcess script({kScript.string()}, environment);
        const std::filesystem::path program = std::filesystem::weakly_canonical(kSource / "build/app/migrador");
        Start done;
        while (!script.ended()) {
            if (script.program() == program) {
                done.programRan = true;
                script.terminate();
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        done.status = script.wait();
        done.output = script.output();
        done.errors = script.errors();
        return done;
    }

    Environment withDisplay() const
    {
        return {{"MIGRA_DEMO", demo.string()}, {"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", std::nullopt},
                {"QT_QPA_PLATFORM", "offscreen"}};
    }

    // Runs `statements` on the demo database.
    void execute(std::string_view statements)
    {
        db::Connection connection;
        connection.open(connectionText());
        connection.execute(statements);
    }

    // Every row of every table of the demo database, as text, sorted.
    Tables tables()
    {
        db::Connection connection;
        connection.open(connectionText());
        Tables out;
        db::Recordset names;
        names.open("SELECT NAME FROM SQLITE_MASTER WHERE TYPE = 'table' AND NAME NOT LIKE 'sqlite%'", connection);
        for (; !names.eof(); names.moveNext()) {
            const std::string table = names.field(0).value().toText();
            db::Recordset rows;
            rows.open("SELECT * FROM " + table, connection);
            std::vector<std::string>& rowsOf = out[table];
            for (; !rows.eof(); rows.moveNext()) {
                std::string row;
                for (std::size_t i = 0; i < rows.fieldCount(); ++i) {
                    const base::Value& value = rows.field(i).value();
                    row += rows.field(i).name() + "=" + (value.isNull() ? "NULL" : value.toText()) + "; ";
                }
                rowsOf.push_back(row);
            }
            std::sort(rowsOf.begin(), rowsOf.end());
        }
        return out;
    }

    std::string connectionText() const
    {
        return "PROVIDER=SQLOLEDB;Server=sqlite:" + (demo / "db").string() + ";Database =DEMO;UId=demo;Pwd=;";
    }

    testing_support::TempFolder folder;
    std::filesystem::path demo = folder.path() / "demo";
    std::filesystem::path legacy = demo / "drives/z/VORIRADIRIV/MIGRAR/DEMO";
    std::filesystem::path chequeFile = demo / "drives/d/libro5.txt";
};

TEST_F(RunDemo, WithoutADisplayItSaysSoBeforeItInstallsOrBuildsAnything)
{
    const Start done = start({{"MIGRA_DEMO", demo.string()}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
    EXPECT_FALSE(done.programRan);
    EXPECT_EQ(done.status, 1);
    EXPECT_TRUE(done.errors.starts_with("There is no display to show the window on.")) << done.errors;
    // Neither the installer's nor the build's words, and no demo.
    EXPECT_EQ(done.output, "");
    EXPECT_FALSE(std::filesystem::exists(demo));
}

TEST_F(RunDemo, StartedAgainItKeepsWhatTheInstallerChangedAndAddsTheDemoRowsTheDatabaseLacks)
{
    // The script builds into the source's build/ and starts the program there.
    std::error_code missing;
    if (!std::filesystem::equivalent(kSource / "build/app/migrador", MIGRADOR_PROGRAM, missing))
        GTEST_SKIP() << "run-demo.sh starts " << (kSource / "build/app/migrador") << ", this build's program is "
                     << MIGRADOR_PROGRAM;

    const Start first = start(withDisplay());
    ASSERT_TRUE(first.programRan) << first.status << "\n" << first.output << first.errors;
    EXPECT_EQ(first.output.find("Keeping"), std::string::npos) << first.output;
    const Tables written = tables();

    // The installer mends an amount of SALDPROV, adds a line to the cheque file, sets another VAT rate and
    // deletes a setting.
    const std::filesystem::path saldprov = legacy / "SALDPROV.DBF";
    ASSERT_TRUE(std::filesystem::exists(saldprov));
    testing_support::patchBytes(saldprov, testing_support::fieldOffset(saldprov, 5, "IMPO_FTE"), "        400.00");
    const std::string mendedTable = testing_support::readBytes(saldprov);
    const std::string mendedCheques = testing_support::readBytes(chequeFile) + "línea del instalador\r\n";
    testing_support::writeBytes(chequeFile, mendedCheques);
    execute("UPDATE TA_CONFIGURACION SET VALOR = '10.5' WHERE CLAVE = 'PIVA'\n"
            "DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'PideDepositoEnCptes'");

    const Start again = start(withDisplay());
    ASSERT_TRUE(again.programRan) << again.status << "\n" << again.output << again.errors;
    EXPECT_NE(again.output.find("Keeping the demo's legacy folder and cheque file as they are in " + demo.string() +
                                "; to start afresh: rm -rf " + demo.string() + "\n"),
              std::string::npos)
        << again.output;
    EXPECT_TRUE(testing_support::readBytes(saldprov) == mendedTable) << "SALDPROV.DBF was written anew";
    EXPECT_TRUE(testing_support::readBytes(chequeFile) == mendedCheques) << "libro5.txt was written anew";
    // The deleted setting is back, the rate stays as the installer set it, and nothing else changed.
    Tables expected = written;
    for (std::string& row : expected["TA_CONFIGURACION"])
        if (row.starts_with("CLAVE=PIVA;")) row = "CLAVE=PIVA; VALOR=10.5; VALORAUX=; ";
    std::sort(expected["TA_CONFIGURACION"].begin(), expected["TA_CONFIGURACION"].end());
    const Tables now = tables();
    for (const auto& [table, rows] : expected) {
        const auto found = now.find(table);
        ASSERT_NE(found, now.end()) << table;
        EXPECT_EQ(found->second, rows) << table;
    }
    EXPECT_EQ(now.size(), expected.size());
}

}  // namespace
