// The Electrical Panel Layout view: the new panel form and what can be placed on the left, every
// panel of the project in the centre with its schematic and proportional front, the details of
// the selection on the right. Devices and modules are placed by dragging or by tapping.
import { useCallback, useMemo, useRef, useState } from 'react';
import { translate } from '../../i18n';
import { addDinPanel, removeDinPanel, renameDinPanel, setDinPanelModulesPerRow, setDinPanelMounting, setDinPanelRows, setDinPanelZone, updateDinPanel, useDinPanels, useZones, type DinPanel } from '../../project/catalogue/stores';
import { useProject } from '../../project/store';
import { useConfirm } from '../confirm/ConfirmProvider';
import { useTheme } from '../theme/ThemeProvider';
import { TypographyButton, useViewTypography } from '../Typography/TypographyPanel';
import { DinCandidatesPanel, type DinArmed, type NewDinPanel } from './DinCandidatesPanel';
import { DinPanelCard } from './DinPanelCard';
import { DinSelectionDetails, DinPanelDetails } from './DinPanelDetails';
import type { DinSelection } from './DinPanelFront';
import { DIN_ZOOM, stepDinZoom } from './dinDrawing';
import { dinCandidates, dinDropEffect, dinDropItem, type DinDropItem } from './dinDrop';
import { dinContentsByPanel, dinContentsOf, type DinPanelContents } from './dinIndex';
import { dinPanelShape } from './dinGeometry';
import { dinItemsOffRails } from './dinItems';
import '../Rack/rackPage.css';
import './dinPanelPage.css';

export function DinPanelPage() {
  const project = useProject();
  const panels = useDinPanels();
  const zones = useZones();
  const confirm = useConfirm();
  const { theme } = useTheme();
  const typography = useViewTypography('dinPanel');
  const [zoom, setZoom] = useState<number>(DIN_ZOOM.initial);
  const [zoneFilter, setZoneFilter] = useState('');
  const [armed, setArmed] = useState<DinArmed>(null);
  const [selected, setSelected] = useState<DinSelection>(null);
  const [panelId, setPanelId] = useState<string | null>(null);
  const { devices, dinPanelAccessories: accessories, canEdit } = project;

  const candidates = useMemo(() => dinCandidates(devices, panels), [devices, panels]);

  // Handlers read the present project through a ref, so the cards get the same functions every render.
  const live = useRef({ project, panels, armed });
  live.current = { project, panels, armed };

  const place = useCallback((targetPanelId: string, row: number, item: DinDropItem) => {
    const { project: p, panels: list } = live.current;
    const panel = list.find((x) => x.id === targetPanelId);
    if (!panel || !p.canEdit) return;
    const effect = dinDropEffect(panel, row, item, p.devices, p.dinPanelAccessories);
    if (!effect) return;
    if (effect.kind === 'deviceSlot') p.setDeviceDinSlot(effect.deviceId, effect.panelId, effect.row, effect.moduleStart);
    else p.addDinAccessory(effect.typeId, effect.panelId, effect.row, effect.moduleStart, effect.moduleWidth, effect.label);
  }, []);
  const onDropAt = useCallback((target: string, row: number, data: DataTransfer) => {
    const item = dinDropItem(data);
    if (item) place(target, row, item);
  }, [place]);
  const onTapRow = useCallback((target: string, row: number) => {
    const item = live.current.armed;
    if (!item) return;
    place(target, row, item.kind === 'device' ? { kind: 'device', id: item.id } : { kind: 'module', typeId: item.typeId });
    setArmed(null);
  }, [place]);

  const onSelect = useCallback((selection: DinSelection) => {
    setSelected(selection);
    if (!selection) return;
    const p = live.current.project;
    const owner = selection.kind === 'device' ? p.devices.find((d) => d.id === selection.id)?.dinPanelId : p.dinPanelAccessories.find((a) => a.id === selection.id)?.dinPanelId;
    if (owner) setPanelId(owner);
  }, []);
  const onSelectPanel = useCallback((id: string) => {
    setPanelId(id);
    setSelected(null);
  }, []);

  const guard = <A extends unknown[]>(fn: (...args: A) => unknown) => (...args: A) => {
    if (live.current.project.canEdit) fn(...args);
  };
  const settings = useMemo(
    () => ({
      onRename: guard(renameDinPanel),
      onMounting: guard(setDinPanelMounting),
      onRows: guard(setDinPanelRows),
      onModulesPerRow: guard(setDinPanelModulesPerRow),
      onZone: guard(setDinPanelZone),
    }),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [],
  );
  const addPanel = (draft: NewDinPanel) => {
    if (!canEdit) return;
    const id = addDinPanel(draft.name, { mounting: draft.mounting, rows: draft.rows, modulesPerRow: draft.modulesPerRow, zone: draft.zone });
    if (id) onSelectPanel(id);
  };
  const deletePanel = async (panel: DinPanel) => {
    const answer = await confirm(translate('Eliminare il quadro "{0}"?', [panel.name]), { confirmLabel: translate('Elimina') });
    if (answer !== true || !live.current.project.canEdit) return;
    live.current.project.unassignDinPanel(panel.id);
    removeDinPanel(panel.id);
    setPanelId(null);
    setSelected(null);
  };

  const selectedPanel = panels.find((p) => p.id === panelId) ?? null;
  const previousContents = useRef<Map<string, DinPanelContents> | undefined>(undefined);
  const byPanel = useMemo(() => (previousContents.current = dinContentsByPanel(devices, accessories, previousContents.current)), [devices, accessories]);

  return (
    <div className="rack-page din-page" data-role="din-page">
      <details className="rack-page__left" open>
        <summary>{translate('Quadri e dispositivi')}</summary>
        <DinCandidatesPanel zones={zones} candidates={candidates} canEdit={canEdit} zoneFilter={zoneFilter} onZoneFilter={setZoneFilter} armed={armed} onArm={setArmed} onAddPanel={addPanel} />
      </details>
      <main className="rack-page__centre">
        {armed && (
          <div className="rack-armed" data-role="din-armed-banner" role="status">
            {translate('📍 {0} — tocca una fila in un quadro', [armed.label])}
            <button type="button" className="button button--small button--secondary" onClick={() => setArmed(null)}>
              {translate('Annulla')}
            </button>
          </div>
        )}
        {panels.length === 0 ? (
          <p className="rack-empty" data-role="din-empty">
            {translate(
              'Nessun quadro creato ancora. Crea un quadro dalla colonna a sinistra scegliendo installazione, numero di file DIN e moduli per fila — la capacità e il disegno si aggiornano automaticamente.',
            )}
          </p>
        ) : (
          <>
            <div className="rack-rail" data-role="din-zoom">
              <span>{translate('Zoom')}</span>
              <button type="button" className="button button--small" aria-label="−" onClick={() => setZoom((z) => stepDinZoom(z, -1))} disabled={zoom <= DIN_ZOOM.min}>
                −
              </button>
              <span data-role="din-zoom-value">{`${Math.round(zoom * 100)}%`}</span>
              <button type="button" className="button button--small" aria-label="+" onClick={() => setZoom((z) => stepDinZoom(z, 1))} disabled={zoom >= DIN_ZOOM.max}>
                +
              </button>
              {zoom !== DIN_ZOOM.initial && (
                <button type="button" className="button button--small button--secondary" onClick={() => setZoom(DIN_ZOOM.initial)}>
                  {translate('Ripristina')}
                </button>
              )}
              <TypographyButton view="dinPanel" variant="toolbar" />
            </div>
            <div className="rack-page__cards din-page__cards">
              {panels.map((panel) => {
                const contents = dinContentsOf(byPanel, panel.id);
                const mine = selected && selectedPanel?.id === panel.id ? selected : null;
                return (
                  <DinPanelCard
                    key={panel.id}
                    panel={panel}
                    devices={contents.devices}
                    accessories={contents.accessories}
                    zones={zones}
                    canEdit={canEdit}
                    zoom={zoom}
                    typography={typography}
                    dark={theme === 'dark'}
                    active={panel.id === panelId}
                    selected={mine}
                    tapArmed={!!armed && canEdit}
                    onSelectPanel={onSelectPanel}
                    onSelect={onSelect}
                    {...settings}
                    onFilterZone={setZoneFilter}
                    onDropAt={onDropAt}
                    onTapRow={onTapRow}
                  />
                );
              })}
            </div>
          </>
        )}
      </main>
      <details className="rack-page__right" open>
        <summary>{translate('Dettagli quadro')}</summary>
        <h4>{translate('Dettagli')}</h4>
        <DinSelectionDetails
          selected={selected}
          panel={selectedPanel}
          devices={devices}
          accessories={accessories}
          canEdit={canEdit}
          onRemoveDevice={(id) => {
            if (!canEdit) return;
            project.setDeviceDinSlot(id, null, null, null);
            setSelected(null);
          }}
          onRenameAccessory={(id, label) => canEdit && project.renameDinAccessory(id, label)}
          onRemoveAccessory={(id) => {
            if (!canEdit) return;
            project.removeDinAccessory(id);
            setSelected(null);
          }}
          panelDetails={(panel) => (
            <DinPanelDetails
              key={panel.id}
              panel={panel}
              offRails={dinItemsOffRails(panel.id, dinPanelShape(panel).rows, dinPanelShape(panel).modulesPerRow, devices, accessories)}
              onSelectItem={onSelect}
              canEdit={canEdit}
              onRename={(name) => canEdit && renameDinPanel(panel.id, name)}
              onDelete={() => void deletePanel(panel)}
              onProduct={(patch) => canEdit && updateDinPanel(panel.id, patch)}
            />
          )}
        />
      </details>
    </div>
  );
}
