import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { renderSignedIn } from '../../../App/testing/SignedIn';
import { getCustomType, resetLibraryEntries } from '../../../library/libraryEntries';
import { setLibraryScope } from '../../../library/sync/librarySync';
import { ORG_SCOPE, SCOPE } from '../../../library/sync/testing/engineHarness';
import { loadProjectBundle } from '../../../storage';
import { freshStorageEnvironment } from '../../../storage/testing/storageTestEnv';
import { ExcelImportDialog, type ExcelImportDialogProps } from './ExcelImportDialog';
import { standardRows, xlsxFile, type SheetRows } from './testing/workbooks';

beforeEach(() => {
  freshStorageEnvironment();
});
afterEach(() => {
  cleanup();
  resetLibraryEntries();
});

const dropOn = (file: File) => fireEvent.drop(screen.getByRole('button', { name: /Trascina qui un file \.xlsx/ }), { dataTransfer: { files: [file], types: ['Files'] } });

async function openDialog(props: Partial<ExcelImportDialogProps> = {}) {
  const onImported = vi.fn();
  const onClose = vi.fn();
  await renderSignedIn(<ExcelImportDialog format="standard" libraryScope={SCOPE} onClose={onClose} onImported={onImported} {...props} />);
  return { onImported, onClose };
}

const offer: Record<string, SheetRows> = {
  'Dettaglio aree': [['CODE'], ['intestazione'], ['', 'Deck 3', 'R301', '', '', '', '', 'Cabina', ''], ['SPK-10', '', '', '', '', '', 'S1', 'Diffusore', '']],
};

describe('the Excel import dialog', () => {
  it('refuses other files, names an empty sheet, previews a good one and creates the project off the schematic', async () => {
    const { onImported } = await openDialog();
    // The browser's picker can be set to show every file: a picked file is checked like a dropped one.
    const picker = vi.spyOn(HTMLInputElement.prototype, 'click').mockImplementation(function (this: HTMLInputElement) {
      Object.defineProperty(this, 'files', { value: [new File(['x'], 'listino.xls')] });
      this.dispatchEvent(new Event('change'));
    });
    fireEvent.click(screen.getByRole('button', { name: /Trascina qui un file \.xlsx/ }));
    expect(await screen.findByText('Formato non supportato: serve un file Excel .xlsx.')).toBeTruthy();
    picker.mockRestore();

    dropOn(await xlsxFile({ Dispositivi: standardRows(['', 'Sala', 'P1', 'S', '', '', '']) }));
    expect(await screen.findByText('Nessun dispositivo trovato nel foglio "Dispositivi".')).toBeTruthy();
    dropOn(new File(['x'], 'note.txt'));
    expect(await screen.findByText('Formato non supportato: serve un file Excel .xlsx.')).toBeTruthy();

    dropOn(
      await xlsxFile(
        {
          Dispositivi: standardRows(
            ['QRL-NET-0176', 'Sala', 'P1', 'S1', 'SW-01', '', ''],
            ['AB-1', 'Sala', 'P2', 'S2', '', '', ''],
            ['ab-1', 'Sala', 'P2', 'S2', '', '', ''],
            ['CD-2', 'Sala', 'P2', 'S2', '', '', ''],
          ),
        },
        'Villa Rossi.xlsx',
      ),
    );
    expect(await screen.findByText('2 zone, 4 dispositivi (1 già in libreria), 2 nuovi codici prodotto da creare.')).toBeTruthy();
    expect((screen.getByLabelText('Nome progetto') as HTMLInputElement).value).toBe('Villa Rossi');
    const zoneRows = [...document.querySelectorAll('[data-role="import-zones"] tr')].map((tr) => tr.textContent);
    expect(zoneRows).toEqual(['SalaP1S11 disp.', 'SalaP2S23 disp.']);
    const typeRows = [...document.querySelectorAll('[data-role="import-new-types"] tr')].map((tr) => tr.textContent);
    expect(typeRows).toEqual(['AB-1AB-1Personalizzati', 'CD-2CD-2Personalizzati']);

    fireEvent.click(screen.getByRole('button', { name: 'Crea progetto' }));
    await waitFor(() => expect(onImported).toHaveBeenCalledTimes(1));
    const bundle = (await loadProjectBundle(onImported.mock.calls[0][0])) as Record<string, any>;
    expect(bundle.zones.map((z: any) => [z.name, z.floor])).toEqual([['Sala', 'P1'], ['Sala', 'P2']]);
    const floorOf = (device: any) => bundle.zones.find((z: any) => z.id === device.zoneId)?.floor;
    expect(bundle.devices.map((d: any) => [d.typeId, floorOf(d), d.onSchematic])).toEqual([
      ['switch-24p', 'P1', false],
      ['imp-xls-ab-1', 'P2', false],
      ['imp-xls-ab-1', 'P2', false],
      ['imp-xls-cd-2', 'P2', false],
    ]);
    expect(bundle.deviceTypeFallbacks.map((f: any) => [f.id, f.partNumber])).toEqual([
      ['switch-24p', 'QRL-NET-0176'],
      ['imp-xls-ab-1', 'AB-1'],
      ['imp-xls-cd-2', 'CD-2'],
    ]);
    setLibraryScope(SCOPE);
    expect(getCustomType('imp-xls-ab-1')?.name).toBe('AB-1');
  });

  it('stops at the first step when the organization\'s codes cannot be read, and warns when it has none', async () => {
    await openDialog({ format: 'brelvon', libraryScope: ORG_SCOPE, loadProductCodes: () => Promise.reject(new Error('offline')) });
    dropOn(await xlsxFile(offer));
    expect(await screen.findByText(/^Impossibile leggere i codici prodotto dell'organizzazione\./)).toBeTruthy();
    cleanup();

    await openDialog({ format: 'brelvon', libraryScope: ORG_SCOPE, loadProductCodes: async () => [] });
    dropOn(await xlsxFile(offer));
    expect(await screen.findByText("L'organizzazione non ha ancora codici prodotto in libreria: nessun dispositivo del file può essere abbinato.")).toBeTruthy();
    expect(screen.getByText('1 zona, 1 dispositivo (0 già in libreria), 1 nuovo codice prodotto da creare.')).toBeTruthy();
  });

  it('returns to the preview when the import fails, creating nothing', async () => {
    const recordImportedTypes = vi.fn().mockRejectedValue(new Error('Impossibile salvare i nuovi tipi dispositivo nella libreria: importazione annullata.'));
    const { onImported } = await openDialog({ libraryScope: null, library: { recordImportedTypes } });
    dropOn(await xlsxFile({ Dispositivi: standardRows(['NEW-1', 'Sala', '', '', '', '', '']) }));
    fireEvent.click(await screen.findByRole('button', { name: 'Crea progetto' }));
    expect(await screen.findByText('Destinazione della libreria non specificata: importazione annullata.')).toBeTruthy();
    expect(recordImportedTypes).not.toHaveBeenCalled();
    cleanup();

    await openDialog({ library: { recordImportedTypes } });
    dropOn(await xlsxFile({ Dispositivi: standardRows(['NEW-1', 'Sala', '', '', '', '', '']) }));
    fireEvent.click(await screen.findByRole('button', { name: 'Crea progetto' }));
    expect(await screen.findByText('Impossibile salvare i nuovi tipi dispositivo nella libreria: importazione annullata.')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Crea progetto' })).toBeTruthy();
    expect(onImported).not.toHaveBeenCalled();
  });
});
