// Where every page shows: each registered page class in the page tree of
// each page-set type whose tree holds it (asked of the page tree builder),
// and each sample model's front-panel page. The page tour test and the page
// gallery visit these; a page joins both by registering.
#pragma once

#include <QString>
#include <QStringList>

#include <iosfwd>
#include <string>
#include <vector>

class QWidget;

namespace WindowTest {

struct TTourStop {
    std::string pageClass;
    int pageSetType = 0;
    QString path; // the "/"-separated captions of its page tree node
};

struct TBannerStop {
    std::string bannerClass;
    int typeRow = 0; // the sample model's row of the type table
    int pageSetType = 0;
};

// Readable parameters in the tests' messages.
void PrintTo(const TTourStop& stop, std::ostream* os);

// Builds the page tree of every page-set type 0..5 in a scratch page host
// and lists the registered pages placed, tree by tree in tree order.
std::vector<TTourStop> PageTourStops();
// The first stop of a page class (its page-set type and tree path), from
// one list of the stops made on first use; null when the class has none.
const TTourStop* FirstStopOf(const std::string& pageClass);
// The stop of a page class in the tree of one page-set type; null for none.
const TTourStop* StopOf(const std::string& pageClass, int pageSetType);
// Every sample model of devices.dev with the front-panel page of its code.
std::vector<TBannerStop> BannerStops();

// "<class>-type<N>": the test's and the picture's name.
std::string StopName(const std::string& pageClass, int pageSetType);
// The same as a test name: "<class>_type<N>".
std::string TestName(const std::string& pageClass, int pageSetType);

// What the page's edits, combos and lists show (empty texts left out).
QStringList ShownTexts(QWidget* page);

} // namespace WindowTest
