// The clients address book of an organization. Clients are never deleted: they are archived,
// which keeps them on the projects already assigned, and can be reactivated.
import { translate } from '../../../i18n';
import { CloudError, toCloudError } from '../../../storage/cloud/cloudError';
import { supabase, type CloudClient } from '../../../storage/cloud/client';
import { readAllPages, type Row } from '../../../storage/cloud/rows';

/** The writable fields and their columns, in the order of the record. */
export const CLIENT_WRITABLE_COLUMNS = {
  displayName: 'display_name',
  legalName: 'legal_name',
  logoAssetId: 'logo_asset_id',
  vatNumber: 'vat_number',
  taxCode: 'tax_code',
  addressLine1: 'address_line1',
  addressLine2: 'address_line2',
  postalCode: 'postal_code',
  city: 'city',
  provinceOrRegion: 'province_or_region',
  country: 'country',
  email: 'email',
  phone: 'phone',
  website: 'website',
  contactName: 'contact_name',
  contactEmail: 'contact_email',
  contactPhone: 'contact_phone',
  notes: 'notes',
  archivedAt: 'archived_at',
} as const;

export type ClientWritableField = keyof typeof CLIENT_WRITABLE_COLUMNS;
export type ClientFields = Partial<Record<ClientWritableField, string | null>>;

export interface Client extends Record<Exclude<ClientWritableField, 'displayName'>, string | null> {
  id: string;
  organizationId: string;
  displayName: string;
  createdBy: string | null;
  createdAt: string | null;
  updatedAt: string | null;
}

const WRITABLE_FIELDS = Object.keys(CLIENT_WRITABLE_COLUMNS) as ClientWritableField[];
export const CLIENT_SELECT = ['id', 'organization_id', ...Object.values(CLIENT_WRITABLE_COLUMNS), 'created_by', 'created_at', 'updated_at'].join(', ');

const text = (value: unknown): string | null => (typeof value === 'string' ? value : null);

// Spelled out field by field: address books of thousands of clients are read in one go, and a
// literal of fixed shape builds much faster than one filled in a loop.
export function clientFromRow(row: Row): Client {
  return {
    id: String(row.id),
    organizationId: String(row.organization_id),
    displayName: text(row.display_name) ?? '',
    legalName: text(row.legal_name),
    logoAssetId: text(row.logo_asset_id),
    vatNumber: text(row.vat_number),
    taxCode: text(row.tax_code),
    addressLine1: text(row.address_line1),
    addressLine2: text(row.address_line2),
    postalCode: text(row.postal_code),
    city: text(row.city),
    provinceOrRegion: text(row.province_or_region),
    country: text(row.country),
    email: text(row.email),
    phone: text(row.phone),
    website: text(row.website),
    contactName: text(row.contact_name),
    contactEmail: text(row.contact_email),
    contactPhone: text(row.contact_phone),
    notes: text(row.notes),
    archivedAt: text(row.archived_at),
    createdBy: text(row.created_by),
    createdAt: text(row.created_at),
    updatedAt: text(row.updated_at),
  };
}

/** Each writable field present, under its column; every other key is dropped. */
export function clientColumns(fields: Partial<Record<string, unknown>>): Record<string, unknown> {
  const columns: Record<string, unknown> = {};
  for (const field of WRITABLE_FIELDS) {
    if (!(field in fields)) continue;
    const value = fields[field];
    columns[CLIENT_WRITABLE_COLUMNS[field]] = field === 'displayName' && typeof value === 'string' ? value.trim() : value;
  }
  return columns;
}

export function createClientsApi(backend: CloudClient) {
  const updateClientRecord = async (clientId: string, fields: ClientFields): Promise<Client> => {
    const { data, error } = await backend.from('clients').update(clientColumns(fields)).eq('id', clientId).select(CLIENT_SELECT).maybeSingle<Row>();
    if (error) throw toCloudError(error);
    if (!data) throw new CloudError(translate('Cliente non trovato (o non hai i permessi).'), 'not_found');
    return clientFromRow(data);
  };

  return {
    /** Active clients by name, then archived ones by archiving time (then name). */
    async listClients(organizationId: string): Promise<Client[]> {
      const rows = await readAllPages<Row>((from, to) =>
        backend
          .from('clients')
          .select(CLIENT_SELECT, { count: 'exact' })
          .eq('organization_id', organizationId)
          .order('archived_at', { ascending: true, nullsFirst: true })
          .order('display_name', { ascending: true })
          .order('id', { ascending: true })
          .range(from, to),
      );
      return rows.map(clientFromRow);
    },

    async createClientRecord(organizationId: string, fields: ClientFields): Promise<Client> {
      const { data, error } = await backend
        .from('clients')
        .insert({ organization_id: organizationId, ...clientColumns(fields) })
        .select(CLIENT_SELECT)
        .single<Row>();
      if (error) throw toCloudError(error);
      return clientFromRow(data);
    },

    updateClientRecord,
    archiveClient: (clientId: string) => updateClientRecord(clientId, { archivedAt: new Date().toISOString() }),
    reactivateClient: (clientId: string) => updateClientRecord(clientId, { archivedAt: null }),
  };
}

export type ClientsApi = ReturnType<typeof createClientsApi>;

export const { listClients, createClientRecord, updateClientRecord, archiveClient, reactivateClient } = createClientsApi(supabase);
