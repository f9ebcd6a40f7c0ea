// The detail fields of a client in the order the form and the client page show them; the notes
// come after them.
import type { Client, ClientWritableField } from './clientsApi';

export type ClientDetailField = Exclude<ClientWritableField, 'displayName' | 'logoAssetId' | 'notes' | 'archivedAt'>;

export const CLIENT_DETAIL_FIELDS: ReadonlyArray<{ field: ClientDetailField; label: string }> = Object.freeze([
  { field: 'legalName', label: 'Ragione sociale' },
  { field: 'vatNumber', label: 'Partita IVA' },
  { field: 'taxCode', label: 'Codice fiscale' },
  { field: 'email', label: 'Email' },
  { field: 'phone', label: 'Telefono' },
  { field: 'website', label: 'Sito web' },
  { field: 'contactName', label: 'Referente' },
  { field: 'contactEmail', label: 'Email referente' },
  { field: 'contactPhone', label: 'Telefono referente' },
  { field: 'addressLine1', label: 'Indirizzo' },
  { field: 'addressLine2', label: 'Indirizzo (riga 2)' },
  { field: 'postalCode', label: 'CAP' },
  { field: 'city', label: 'Città' },
  { field: 'provinceOrRegion', label: 'Provincia/Regione' },
  { field: 'country', label: 'Paese' },
]);

/** The detail fields that hold some text, with their labels, in display order. */
export function filledClientDetails(client: Pick<Client, ClientDetailField>): Array<{ field: ClientDetailField; label: string; value: string }> {
  return CLIENT_DETAIL_FIELDS.flatMap(({ field, label }) => {
    const value = client[field];
    return typeof value === 'string' && value.trim() !== '' ? [{ field, label, value }] : [];
  });
}
