/*
 * Creates the province, district and subdistrict datasets, the three lookup boxes that bind the
 * chw, amp and tmb fields of ds to them, and the re-reads that refill the district and subdistrict
 * lists for given codes. Each re-read closes its dataset, binds the codes and opens it again, so
 * callers repeat it whenever the chosen province or district changes.
 */
#include "legacy/AddressLookups.h"

#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"

namespace legacy {

kit::Dataset* provinceQuery(QObject* owner)
{
    return kit::makeDataset(owner, QStringLiteral("ChwQr"),
                            QStringLiteral("SELECT * FROM show_address WHERE amppart='00' and tmbpart='00'"));
}

kit::Dataset* districtQuery(QObject* owner)
{
    return kit::makeDataset(owner, QStringLiteral("AmpQr"),
                            QStringLiteral("SELECT * FROM thaiaddress where chwpart=:chw_id AND tmbpart=00"));
}

kit::Dataset* subdistrictQuery(QObject* owner)
{
    return kit::makeDataset(owner, QStringLiteral("TmbQr"),
                            QStringLiteral("SELECT * FROM thaiaddress WHERE chwpart=:chw_id AND amppart=:amp_id"));
}

AddressBoxes addressBoxes(kit::Dataset* ds, kit::Dataset* ChwQr, kit::Dataset* AmpQr, kit::Dataset* TmbQr)
{
    const QString name = QStringLiteral("name");
    // The boxes are created without a parent widget; the caller places them in its own layout.
    return {kit::boundLookupBox(nullptr, QStringLiteral("txtCHW"), ds, QStringLiteral("chw"), ChwQr,
                                QStringLiteral("chwpart"), name, kLookupStyle),
            kit::boundLookupBox(nullptr, QStringLiteral("txtAMP"), ds, QStringLiteral("amp"), AmpQr,
                                QStringLiteral("amppart"), name, kLookupStyle),
            kit::boundLookupBox(nullptr, QStringLiteral("txtTMB"), ds, QStringLiteral("tmb"), TmbQr,
                                QStringLiteral("tmbpart"), name, kLookupStyle)};
}

void readDistricts(kit::Dataset* AmpQr, const QString& province)
{
    // Close, bind, open: the list is read again under the new province code.
    AmpQr->close();
    AmpQr->setParam(QStringLiteral("chw_id"), province);
    AmpQr->open();
}

void readSubdistricts(kit::Dataset* TmbQr, const QString& province, const QString& district)
{
    TmbQr->close();
    // The subdistrict list filters on both codes, so both are bound before the reopen.
    TmbQr->setParam(QStringLiteral("chw_id"), province);
    TmbQr->setParam(QStringLiteral("amp_id"), district);
    TmbQr->open();
}

} // namespace legacy
