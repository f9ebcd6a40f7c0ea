import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { DEVICE_LIBRARY } from '../../../src/library/deviceTypes';
import { createDeviceLibraryService, type DeviceLibraryTransport } from '../../../src/library/sync/deviceLibraryService';
import type { CarryOverDeps } from '../../../src/library/transfer/carryOver';
import { createScopeReader } from '../../../src/library/transfer/scopeReads';
import { setActiveCloudClient } from '../../../src/storage/cloud/activeClient';
import type { CloudClient } from '../../../src/storage/cloud/client';
import { createMoveService } from '../../../src/storage/cloud/moveService';
import { moveCloudProject, type MoveService } from '../../../src/storage/cloud/projectMove';
import { firstRow, must, writerClient } from './support';

// Moving a cloud project between organizations through the front end's move service against the
// running backend: the custom signal types are checked in both libraries, the project's device
// types are carried into the destination library, and a carry-over that fails leaves the project
// where it was.

type Writer = Awaited<ReturnType<typeof writerClient>>;

const BUILTIN = DEVICE_LIBRARY[0].id;
const BUNDLE = {
  devices: [
    { id: 'd1', typeId: 'cam-custom', label: 'Camera' },
    { id: 'd2', typeId: BUILTIN, label: 'Switch' },
  ],
  connections: [{ id: 'c1', fromDeviceId: 'd1', fromPortId: 'p1', toDeviceId: 'd2', toPortId: 'p1', type: 'sig-custom' }],
};

let owner: Writer;
let colleague: Writer;
let transport: DeviceLibraryTransport;
let alfa: string;
let beta: string;

const organization = async (name: string) => (firstRow(must(await owner.client.rpc('create_organization', { p_name: name }))) as { id: string }).id;
const noImages = async () => Promise.reject(new Error('no photos here'));

/** The page's move service, with no local copies and the test's client in place of the page's. */
function serviceFor(library: () => CarryOverDeps): MoveService {
  return createMoveService({ linkedLocalBundles: async () => [], flushLibrary: async () => undefined, library });
}

async function projectIn(organizationId: string): Promise<string> {
  const id = crypto.randomUUID();
  must(
    await owner.client
      .from('projects')
      .insert({ id, owner_id: owner.user.id, name: 'Sala', project_bundle: BUNDLE, schema_version: 2, organization_id: organizationId, last_saved_at: new Date().toISOString() })
      .select('id'),
  );
  return id;
}

const placeOf = async (id: string) => (must(await owner.client.from('projects').select('organization_id').eq('id', id).single()) as { organization_id: string | null }).organization_id;

beforeAll(async () => {
  [owner, colleague] = await Promise.all([writerClient('move-owner'), writerClient('move-colleague')]);
  transport = createDeviceLibraryService(owner.client as unknown as CloudClient);
  [alfa, beta] = [await organization('Alfa spostamenti'), await organization('Beta spostamenti')];
  must(await owner.client.rpc('add_existing_org_member_by_email', { p_org_id: beta, p_email: colleague.email, p_role: 'admin' }));
  const source = `org:${alfa}`;
  await transport.insertEntry(source, 'custom_device', 'cam-custom', { id: 'cam-custom', name: 'Camera su misura', ports: [{ id: 'p1', type: 'sig-custom' }] }, owner.user.id, { lift: false });
  await transport.insertEntry(source, 'device_type_override', BUILTIN, { color: '#123456', partNumber: 'ALFA-1' }, owner.user.id, { lift: false });
  await transport.insertEntry(source, 'port_type_override', 'sig-custom', { id: 'sig-custom', label: 'Segnale su misura', color: '#00aa00' }, owner.user.id, { lift: false });
  setActiveCloudClient(owner.client as unknown as CloudClient);
});

afterAll(() => setActiveCloudClient(null));

describe('moving a project between organizations', () => {
  const library = (): CarryOverDeps => ({ reader: createScopeReader(owner.client as unknown as CloudClient), transport, copyImage: noImages });
  const request = (id: string) => ({ cloudProjectId: id, ownerId: owner.user.id, sourceOrganizationId: alfa, destinationOrganizationId: beta, clientId: null, projectName: 'Sala', destinationName: 'Beta' });

  it('refuses while the destination lacks a custom signal type, then carries the types and moves', async () => {
    const id = await projectIn(alfa);
    const refused = await moveCloudProject(request(id), serviceFor(library), async () => 0);
    expect(refused).toEqual({
      ok: false,
      message: 'Il progetto usa tipi di segnale personalizzati che la libreria di destinazione non ha: Segnale su misura. Aggiungili alla libreria di destinazione (stesso nome) e riprova: non lo sposto così.',
    });
    expect(await placeOf(id)).toBe(alfa);
    expect(await transport.fetchEntry(`org:${beta}`, 'custom_device', 'cam-custom')).toBeNull();

    await transport.insertEntry(`org:${beta}`, 'port_type_override', 'sig-custom', { id: 'sig-custom', label: 'Segnale su misura', color: '#00aa00' }, owner.user.id, { lift: false });
    const moved = await moveCloudProject(request(id), serviceFor(library), async () => 0);
    expect(moved).toEqual({ ok: true, message: '"Sala" spostato in Beta. Copiati nella libreria di destinazione: un tipo dispositivo personalizzato e una modifica ai dispositivi.' });
    expect(await placeOf(id)).toBe(beta);
    expect((await transport.fetchEntry(`org:${beta}`, 'custom_device', 'cam-custom'))?.data).toMatchObject({ name: 'Camera su misura' });
    // The part number stays with the library that set it.
    expect((await transport.fetchEntry(`org:${beta}`, 'device_type_override', BUILTIN))?.data).toEqual({ color: '#123456' });
  });

  it('leaves the project where it was when the destination library changes under the carry-over', async () => {
    const id = await projectIn(alfa);
    const gamma = await organization('Gamma spostamenti');
    const dest = `org:${gamma}`;
    must(await owner.client.rpc('add_existing_org_member_by_email', { p_org_id: gamma, p_email: colleague.email, p_role: 'admin' }));
    await transport.insertEntry(dest, 'port_type_override', 'sig-custom', { id: 'sig-custom', label: 'Segnale su misura', color: '#00aa00' }, owner.user.id, { lift: false });
    await transport.insertEntry(dest, 'device_type_override', BUILTIN, { notes: 'di Gamma' }, owner.user.id, { lift: false });

    // A colleague edits the destination's override between the plan and its writing.
    const colleagueTransport = createDeviceLibraryService(colleague.client as unknown as CloudClient);
    const service = serviceFor(library);
    const racing: MoveService = {
      ...service,
      async planCarryOver(planRequest) {
        const plan = await service.planCarryOver(planRequest);
        const current = await colleagueTransport.fetchEntry(dest, 'device_type_override', BUILTIN);
        await colleagueTransport.updateEntry(dest, 'device_type_override', BUILTIN, { notes: 'cambiato' }, current?.token ?? '');
        return plan;
      },
    };
    const outcome = await moveCloudProject({ ...request(id), destinationOrganizationId: gamma, destinationName: 'Gamma' }, racing, async () => 0);
    expect(outcome).toEqual({ ok: false, message: 'Impossibile copiare la libreria nella destinazione (1 voce). Il progetto non è stato spostato.' });
    expect(await placeOf(id)).toBe(alfa);
    // What was written stays, and the colleague's edit is not overwritten.
    expect(await transport.fetchEntry(dest, 'custom_device', 'cam-custom')).not.toBeNull();
    expect((await transport.fetchEntry(dest, 'device_type_override', BUILTIN))?.data).toEqual({ notes: 'cambiato' });
  });
});
