#pragma once

#include <string_view>

// The texts the file service answers with in {"error": …}. The client shows them through its
// translation table, so each has an English entry in locales/en; none may say "session" or "jwt",
// which the client would take for a sign-in failure.
namespace quorl::cloud::files::messages {

inline constexpr std::string_view kSignInAgain = "Accedi di nuovo per usare il server dei file.";
inline constexpr std::string_view kBadRequest = "Richiesta non valida.";
inline constexpr std::string_view kUnknownPath = "Indirizzo sconosciuto del server dei file.";
inline constexpr std::string_view kFileTooLarge = "Il file supera la dimensione massima accettata dal server.";
inline constexpr std::string_view kLogoTooLarge = "Il logo supera la dimensione massima di 5 MB.";
inline constexpr std::string_view kLogoType = "Il logo deve essere un’immagine PNG o JPEG.";
inline constexpr std::string_view kNotUploaded = "Il file non è ancora stato caricato.";
inline constexpr std::string_view kMismatch = "Il file caricato non corrisponde a quello annunciato: caricalo di nuovo.";
inline constexpr std::string_view kFileNotFound = "File non trovato.";
inline constexpr std::string_view kLogoNotFound = "Logo non trovato.";
inline constexpr std::string_view kBadAddress = "Indirizzo del file non valido o scaduto.";
inline constexpr std::string_view kAlreadyStored = "Questo file è già stato caricato.";
inline constexpr std::string_view kStorageFailed = "Il server dei file non è riuscito a salvare il file.";
inline constexpr std::string_view kNoPermission = "Non hai i permessi per questa operazione.";
inline constexpr std::string_view kBusy = "Il server dei file è occupato: riprova tra qualche istante.";
inline constexpr std::string_view kUnexpected = "Errore imprevisto del server dei file.";

}  // namespace quorl::cloud::files::messages
