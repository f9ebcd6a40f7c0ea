// The detail fields of a client in the order the form and the client page show them; the notes
// come after them.
import type { Client, ClientWritableField } from './clientsApi';
import { sourceText } from '../../../i18n/sourceText';

export type ClientDetailField = Exclude<ClientWritableField, 'displayName' | 'logoAssetId' | 'notes' | 'archivedAt'>;

export const CLIENT_DETAIL_FIELDS: ReadonlyArray<{ field: ClientDetailField; label: string }> = Object.freeze([
  { field: 'legalName', label: sourceText('Ragione sociale') },
  { field: 'vatNumber', label: sourceText('Partita IVA') },
  { field: 'taxCode', label: sourceText('Codice fiscale') },
  { field: 'email', label: sourceText('Email') },
  { field: 'phone', label: sourceText('Telefono') },
  { field: 'website', label: sourceText('Sito web') },
  { field: 'contactName', label: sourceText('Referente') },
  { field: 'contactEmail', label: sourceText('Email referente') },
  { field: 'contactPhone', label: sourceText('Telefono referente') },
  { field: 'addressLine1', label: sourceText('Indirizzo') },
  { field: 'addressLine2', label: sourceText('Indirizzo (riga 2)') },
  { field: 'postalCode', label: sourceText('CAP') },
  { field: 'city', label: sourceText('Città') },
  { field: 'provinceOrRegion', label: sourceText('Provincia/Regione') },
  { field: 'country', label: sourceText('Paese') },
]);

/** The detail fields that hold some text, with their labels, in display order. */
export function filledClientDetails(client: Pick<Client, ClientDetailField>): Array<{ field: ClientDetailField; label: string; value: string }> {
  return CLIENT_DETAIL_FIELDS.flatMap(({ field, label }) => {
    const value = client[field];
    return typeof value === 'string' && value.trim() !== '' ? [{ field, label, value }] : [];
  });
}
