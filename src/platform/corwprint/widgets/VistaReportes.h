#pragma once
// The report printer's windows: the preview (print and save as PDF from
// its bar), the printer by name, and the mail message opened in the
// user's mail program. A program with windows installs them at its start.
namespace corwprint {

void RegistrarVistaReportes();

}  // namespace corwprint
