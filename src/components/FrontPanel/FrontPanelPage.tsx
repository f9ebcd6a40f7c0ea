// The I/O Mapping view: the switches of the project port by port, coloured by connection status
// or by VLAN. Ports are cabled, moved and disconnected by dragging between port elements anywhere
// in the view; VLANs are set on one port or on many at once, and the VLAN catalogue is edited in
// the left panel.
import { memo, useCallback, useMemo, useState } from 'react';
import { translate, translatePlural } from '../../i18n';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import { getPortTypes } from '../../library/portTypes';
import { useFloors, useVlans, useZones } from '../../project/catalogue/stores';
import { deviceZoneKey } from '../../project/zones';
import { useProject } from '../../project/store';
import { usePrinting } from '../../print/engine/printRequests';
import { DevicePoeCard } from '../Canvas/properties/DevicePoeCard';
import { NoticeToast, useTransientNotice } from '../notices/TransientNotice';
import { useTheme } from '../theme/ThemeProvider';
import { TypographyButton, useViewTypography } from '../Typography/TypographyPanel';
import type { DragPort } from './cableDrop';
import { ConnectionPicker } from './ConnectionPicker';
import { FrontPanelSheet } from './FrontPanelSheet';
import type { PortRing } from './PanelPort';
import { MultiSelectionDetails, SelectedPortDetails, vlanOptionLabel } from './PortDetails';
import { PortPanel, type PortPanelProps } from './PortPanel';
import { panelFontsOf } from './portPanelLayout';
import { devicesWithFreeLanPorts, freeLanPorts, getNetworkDevices, portPeer, PORT_STATUSES, type PortStatus } from './portStatus';
import { PORT_STATUS_COLORS, EMPTY_PORT_SWATCH, portStatusLabel } from './portStatusColors';
import { deviceCode } from './portText';
import { DevicePortsList as DevicePortsListAll, SwitchList as SwitchListAll } from './SwitchList';
import { useCableDrag, useHighlight, usePointer, type HighlightStore, type PendingConnection, type PointerStore } from './useCableDrag';
import { getFrontPanelViewState, setFrontPanelViewState, type FrontPanelSubView, type PortLabelMode } from './viewState';
import { VlanTypesPanel } from './VlanTypesPanel';
import { switchPortVlanPatch } from './vlanRules';
import './frontPanel.css';

type Tab = 'switch' | 'assign' | 'removed' | 'vlan';
const MAX_RECENT = 30;
// The lists hold a port element for every free port of the project: a drag or a selection leaves them as they are.
const SwitchList = memo(SwitchListAll);
const DevicePortsList = memo(DevicePortsListAll);
const portKey = (deviceId: string, portId: string) => `${deviceId}:${portId}`;

const LABEL_MODES: ReadonlyArray<{ mode: PortLabelMode; label: () => string; title: () => string }> = [
  { mode: 'name', label: () => translate('Nome'), title: () => translate('Mostra il nome del dispositivo collegato') },
  { mode: 'code', label: () => translate('Codice'), title: () => translate('Mostra il codice univoco o il codice prodotto del dispositivo collegato') },
  { mode: 'cable', label: () => translate('Cavo'), title: () => translate('Mostra la sigla del cavo') },
  { mode: 'poe', label: () => translate('PoE'), title: () => translate('Mostra i watt assorbiti in PoE dal dispositivo collegato') },
];

export function FrontPanelPage() {
  const project = useProject();
  const zones = useZones();
  const floors = useFloors();
  const vlans = useVlans();
  const vlansById = useMemo(() => new Map(vlans.map((v) => [v.id, v])), [vlans]);
  const { theme } = useTheme();
  const dark = theme === 'dark';
  const typography = useViewTypography('ioMapping');
  const notice = useTransientNotice();
  const printing = usePrinting();
  const { devices, connections, switchPorts, detachedCables, canEdit } = project;

  const [subView, setSubViewState] = useState<FrontPanelSubView>(() => getFrontPanelViewState().subView);
  const [labelMode, setLabelModeState] = useState<PortLabelMode>(() => getFrontPanelViewState().portLabelMode);
  const [selectedDeviceId, setSelectedDeviceIdState] = useState<string | null>(() => getFrontPanelViewState().selectedDeviceId);
  const [multi, setMulti] = useState(false);
  const [multiSelection, setMultiSelection] = useState<ReadonlySet<string>>(new Set());
  const [selectedPort, setSelectedPort] = useState<DragPort | null>(null);
  const [tab, setTab] = useState<Tab>('switch');
  const [recent, setRecent] = useState<ReadonlyArray<{ deviceId: string; portId: string }>>([]);

  const switches = useMemo(() => getNetworkDevices(devices), [devices]);
  const current = switches.find((d) => d.id === selectedDeviceId) ?? switches[0] ?? null;
  const toAssign = useMemo(() => devicesWithFreeLanPorts(devices, connections), [devices, connections]);
  const removed = useMemo(() => {
    const ids = [...new Set(recent.map((r) => r.deviceId))];
    return ids.map((id) => devices.find((d) => d.id === id)).filter((d): d is NonNullable<typeof d> => !!d && freeLanPorts(d, connections).length > 0);
  }, [recent, devices, connections]);

  const setSubView = (value: FrontPanelSubView) => {
    setSubViewState(value);
    setFrontPanelViewState({ subView: value });
    if (value !== 'vlan') {
      setMulti(false);
      setMultiSelection(new Set());
    }
  };
  const setLabelMode = (value: PortLabelMode) => {
    setLabelModeState(value);
    setFrontPanelViewState({ portLabelMode: value });
  };
  const selectSwitch = useCallback((id: string) => {
    setSelectedDeviceIdState(id);
    setFrontPanelViewState({ selectedDeviceId: id });
  }, []);

  const onPortClick = (port: DragPort) => {
    if (multi && subView === 'vlan') {
      const key = portKey(port.deviceId, port.portId);
      setMultiSelection((old) => {
        const next = new Set(old);
        if (next.has(key)) next.delete(key);
        else next.add(key);
        return next;
      });
      return;
    }
    setSelectedPort({ deviceId: port.deviceId, portId: port.portId, type: port.type });
    if (switches.some((s) => s.id === port.deviceId)) selectSwitch(port.deviceId);
  };

  const drag = useCableDrag(
    devices,
    connections,
    {
      addConnection: (...args) => project.addConnection(...args),
      repatchConnection: (...args) => project.repatchConnection(...args),
      reattachConnection: (cable) => project.reattachConnection(cable),
    },
    detachedCables,
    onPortClick,
    (message) => notice.show(message),
    canEdit,
  );

  const ringOf = (deviceId: string, portId: string): PortRing => {
    if (multiSelection.size > 0 && multiSelection.has(portKey(deviceId, portId))) return 'selected';
    if (!multi && selectedPort && selectedPort.deviceId === deviceId && selectedPort.portId === portId) return 'selected';
    return null;
  };

  const assignVlan = (entries: ReadonlyArray<{ deviceId: string; portId: string }>, vlanId: string | null) => {
    if (!canEdit) return;
    project.setSwitchPorts(
      entries.map(({ deviceId, portId }) => ({
        deviceId,
        portId,
        patch: switchPortVlanPatch(switchPorts.find((r) => r.deviceId === deviceId && r.portId === portId), vlanId),
      })),
    );
  };

  const setStatusOverride = (deviceId: string, portId: string, status: PortStatus | null) => {
    const device = devices.find((d) => d.id === deviceId);
    if (!device || !canEdit) return;
    const ports = getEffectiveDeviceTypeCached(device).ports.map((p) => {
      if (p.id !== portId) return p;
      const { statusOverride: _old, ...rest } = p as typeof p & { statusOverride?: unknown };
      return status ? { ...rest, statusOverride: status } : rest;
    });
    project.setDevicePorts(deviceId, ports);
  };

  const disconnect = (deviceId: string, portId: string) => {
    const device = devices.find((d) => d.id === deviceId);
    const peer = device ? portPeer(device, { id: portId }, connections, devices) : null;
    if (!peer || !canEdit) return;
    const kept = { deviceId: peer.device.id, portId: peer.port.id };
    project.removeConnection(peer.cable.id, kept);
    setRecent((old) => [kept, ...old.filter((r) => r.deviceId !== kept.deviceId || r.portId !== kept.portId)].slice(0, MAX_RECENT));
  };

  const fonts = useMemo(() => panelFontsOf(typography), [typography]);
  const listProps = useMemo(() => ({ allDevices: devices, connections, zones, floors, dark }), [devices, connections, zones, floors, dark]);
  const selectedDevice = selectedPort ? devices.find((d) => d.id === selectedPort.deviceId) : undefined;

  return (
    <div className="front-panel-page" data-role="front-panel-page" {...drag.handlers}>
      {/* The browser's print of this view shows the selected switch on its sheet, drawn only while it prints. */}
      {printing && current && (
        <div className="print-only">
          <FrontPanelSheet
            device={current}
            devices={devices}
            connections={connections}
            switchPorts={switchPorts}
            vlans={vlans}
            zones={zones}
            floors={floors}
            titleBlock={project.titleBlock}
            subView={subView}
            labelMode={labelMode}
            pageInfo={null}
          />
        </div>
      )}
      <div className="front-panel-toolbar no-print" role="toolbar">
        <div className="front-panel-toolbar__group">
          <button type="button" className="button button--small" aria-pressed={subView === 'panel'} onClick={() => setSubView('panel')}>
            {translate('Stato porte')}
          </button>
          <button type="button" className="button button--small" aria-pressed={subView === 'vlan'} onClick={() => setSubView('vlan')}>
            {translate('VLAN')}
          </button>
        </div>
        {subView === 'vlan' && (
          <label className="front-panel-toolbar__toggle" title={translate('Seleziona più porte per assegnare una VLAN a tutte in un colpo solo')}>
            <input
              type="checkbox"
              checked={multi}
              onChange={(e) => {
                setMulti(e.target.checked);
                setMultiSelection(new Set());
              }}
            />
            {translate('☑ Selezione multipla')}
          </label>
        )}
        <div className="front-panel-toolbar__group">
          <span>{translate('Etichette')}</span>
          {LABEL_MODES.map((m) => (
            <button key={m.mode} type="button" className="button button--small" title={m.title()} aria-pressed={labelMode === m.mode} onClick={() => setLabelMode(m.mode)}>
              {m.label()}
            </button>
          ))}
        </div>
        <TypographyButton view="ioMapping" variant="toolbar" />
      </div>
      <div className="front-panel-body no-print">
        <details className="front-panel-side" open>
          <summary>{translate('Switch e dispositivi')}</summary>
          <div className="rack-tabs" role="tablist">
            {([
              ['switch', translate('Switch')],
              ['assign', translate('Da assegnare')],
              ['removed', recent.length > 0 ? `${translate('Rimossi')} (${removed.length})` : translate('Rimossi')],
              ['vlan', translate('VLAN')],
            ] as Array<[Tab, string]>).map(([id, label]) => (
              <button key={id} type="button" role="tab" aria-selected={tab === id} className={`rack-tabs__tab${tab === id ? ' rack-tabs__tab--active' : ''}`} onClick={() => setTab(id)}>
                {label}
              </button>
            ))}
          </div>
          {tab === 'switch' && <SwitchList {...listProps} devices={switches} selectedId={current?.id ?? null} onSelect={selectSwitch} />}
          {tab === 'assign' && (
            <DevicePortsList
              {...listProps}
              devices={toAssign}
              firstZoneKey={current ? deviceZoneKey(current) : null}
              empty={translate('Nessun dispositivo con porte libere collegabili.')}
              role="to-assign"
            />
          )}
          {tab === 'removed' && (
            <DevicePortsList {...listProps} devices={removed} firstZoneKey={null} empty={translate('Nessun dispositivo scollegato in questa sessione.')} role="removed-list" />
          )}
          {tab === 'vlan' && <VlanTypesPanel canEdit={canEdit} />}
        </details>
        <main className="front-panel-centre">
          {current ? (
            <>
              <div className="front-panel-centre__head">
                <h3>{current.label}</h3>
                <span className="front-panel-muted">{deviceCode(current)}</span>
                <span className="front-panel-muted">
                  {(() => {
                    const n = getEffectiveDeviceTypeCached(current).ports.filter((p) => p.type !== 'power').length;
                    return translatePlural(n, '{n} porta', '{n} porte', { n });
                  })()}
                </span>
              </div>
              <DevicePoeCard device={current} />
              <DragTargetPortPanel
                highlight={drag.highlight}
                device={current}
                devices={devices}
                connections={connections}
                switchPorts={switchPorts}
                vlans={vlansById}
                subView={subView}
                labelMode={labelMode}
                fonts={fonts}
                dark={dark}
                ringOf={ringOf}
              />
              <ul className="front-panel-legend" data-role="front-panel-legend">
                {subView === 'panel'
                  ? PORT_STATUSES.map((status) => (
                      <li key={status}>
                        <span className="front-panel-swatch" style={{ background: PORT_STATUS_COLORS[status].fill }} />
                        {portStatusLabel(status)}
                      </li>
                    ))
                  : [
                      <li key="none">
                        <span className="front-panel-swatch" style={{ background: dark ? EMPTY_PORT_SWATCH.dark : EMPTY_PORT_SWATCH.light }} />
                        {translate('Nessuna VLAN')}
                      </li>,
                      ...vlans.map((vlan) => (
                        <li key={vlan.id}>
                          <span className="front-panel-swatch" style={{ background: vlan.color }} />
                          {vlanOptionLabel(vlan)}
                        </li>
                      )),
                    ]}
              </ul>
              <p className="front-panel-muted">{translate('Click su una porta per assegnarle una VLAN dal pannello a destra. Trascina per collegarla o ricollegarla.')}</p>
            </>
          ) : (
            <p className="front-panel-empty">{translate('Seleziona un dispositivo di rete dalla lista a sinistra.')}</p>
          )}
        </main>
        <details className="front-panel-side" open data-role="front-panel-details">
          <summary>{translate('Dettagli')}</summary>
          {multi && subView === 'vlan' ? (
            <MultiSelectionDetails
              count={multiSelection.size}
              vlans={vlans}
              canEdit={canEdit}
              onAssign={(vlanId) => {
                assignVlan([...multiSelection].map((key) => ({ deviceId: key.slice(0, key.indexOf(':')), portId: key.slice(key.indexOf(':') + 1) })), vlanId);
                setMultiSelection(new Set());
              }}
              onClear={() => setMultiSelection(new Set())}
            />
          ) : drag.pickerOrigin ? (
            <ConnectionPicker origin={drag.pickerOrigin} devices={devices} connections={connections} onPick={drag.handlePick} />
          ) : selectedPort && selectedDevice ? (
            <SelectedPortDetails
              device={selectedDevice}
              portId={selectedPort.portId}
              devices={devices}
              connections={connections}
              switchPorts={switchPorts}
              vlans={vlans}
              vlansById={vlansById}
              canEdit={canEdit}
              onStatusOverride={(status) => setStatusOverride(selectedPort.deviceId, selectedPort.portId, status)}
              onVlan={(vlanId) => assignVlan([selectedPort], vlanId)}
              onDisconnect={() => disconnect(selectedPort.deviceId, selectedPort.portId)}
            />
          ) : (
            <p className="front-panel-muted">
              {translate(
                "Click su una porta per vederne i dettagli e assegnarle una VLAN. Trascina da una porta a un'altra compatibile per collegarle; rilascia fuori da un pannello per cercare il dispositivo di destinazione.",
              )}
            </p>
          )}
        </details>
      </div>
      <DragLine pending={drag.pending} pointer={drag.pointer} />
      <NoticeToast message={notice.message} tone={notice.tone} />
    </div>
  );
}

/** The switch's panel with the port under a drag ringed as a valid or invalid target, over any other ring. */
function DragTargetPortPanel({ highlight: store, ringOf, ...props }: PortPanelProps & { highlight: HighlightStore }) {
  const highlight = useHighlight(store);
  const ring = (deviceId: string, portId: string): PortRing => {
    if (highlight && highlight.deviceId === deviceId && highlight.portId === portId) return highlight.valid ? 'valid' : 'invalid';
    return ringOf(deviceId, portId);
  };
  return <PortPanel {...props} ringOf={ring} />;
}

/** The dashed line from the pressed port to the pointer, in the colour of the port's type. */
function DragLine({ pending, pointer: store }: { pending: PendingConnection | null; pointer: PointerStore }) {
  const pointer = usePointer(store);
  if (!pending || !pointer) return null;
  const types = getPortTypes();
  const color = types.has(pending.type) ? types.get(pending.type).color || '#38bdf8' : '#38bdf8';
  return (
    <svg className="front-panel-drag" aria-hidden>
      <line x1={pending.startX} y1={pending.startY} x2={pointer.x} y2={pointer.y} stroke={color} strokeWidth={2.5} strokeDasharray="6 4" opacity={0.8} />
    </svg>
  );
}
