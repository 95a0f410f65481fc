#pragma once
// The province, district and subdistrict lists of the earlier-year windows, and the lookup boxes
// over them. A district list holds every address row of the province with subdistrict code 00
// (so also the province's own row); a subdistrict list every row of the province and district
// (so also the district's own row). Codes are bound as text.
#include "kit/ui/FormBuilders.h"

#include <QString>

class QObject;

namespace kit {
class Dataset;
class DbLookupCombo;
}

namespace legacy {

kit::Dataset* provinceQuery(QObject* owner);      // ChwQr
kit::Dataset* districtQuery(QObject* owner);      // AmpQr, :chw_id
kit::Dataset* subdistrictQuery(QObject* owner);   // TmbQr, :chw_id and :amp_id

// How the earlier-year windows draw their lookup boxes (kit::lookupBox): 160 wide at least,
// without the button that empties them.
inline const kit::LookupBoxStyle kLookupStyle{.minimumWidth = 160, .clearButton = false};

// The province, district and subdistrict boxes over the three lists, bound to the chw, amp and
// tmb fields of ds.
struct AddressBoxes {
    kit::DbLookupCombo* province;
    kit::DbLookupCombo* district;
    kit::DbLookupCombo* subdistrict;
};
AddressBoxes addressBoxes(kit::Dataset* ds, kit::Dataset* ChwQr, kit::Dataset* AmpQr, kit::Dataset* TmbQr);

// Re-reads the districts of the province code, or the subdistricts of the province and
// district codes.
void readDistricts(kit::Dataset* AmpQr, const QString& province);
void readSubdistricts(kit::Dataset* TmbQr, const QString& province, const QString& district);

} // namespace legacy
