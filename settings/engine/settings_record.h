// SettingsRecord: the image of every device setting the utility edits, and its two process-wide instances.
//
// deviceRecord holds the device's values as last read and is the reference for change detection; workRecord
// is what the pages show and edit. A window copies only the part it edits between the two (CopyPart), each
// part as a whole.
//
// The engine knows the record only by name: it reaches members through the Fields (field.h) an area gives it.
// What the record holds, part by part and area by area, is declared in settings/areas/record_parts.h, which
// also defines CopyPart and the two instances; only code that names a member includes it.
#pragma once

namespace kvx::settings {

struct SettingsRecord;

enum class RecordPart { kMain, kDigital, kAnalog, kIncoming };

// Copies one part of `from` into `to` as a whole.
void CopyPart(SettingsRecord& to, const SettingsRecord& from, RecordPart part);

// The two process-wide instances; they live for the whole run.
SettingsRecord& deviceRecord();
SettingsRecord& workRecord();

}  // namespace kvx::settings
