// Connecting two ports: the refusals with their reasons, and the offer to add the target as a
// second destination (a branch) of the cable already leaving the source port.
import { translate } from '../../../i18n';
import { arePortTypesCompatible } from '../../../library/portTypes';
import type { Connection } from '../../../project/records';
import { isPortOccupied } from '../../../project/portUse';

export interface ConnectSource {
  deviceId: string;
  portId: string;
  portType: string;
}

export interface ConnectTarget {
  deviceId: string;
  portId: string;
  portType: string;
}

export interface ConnectDeps {
  connections: ReadonlyArray<Connection>;
  typeLabel(type: string): string;
  notice(message: string): void;
  ask(question: string): Promise<boolean>;
  addConnectionEndpoint(connectionId: string, deviceId: string, portId: string): void;
  addConnection(fromDeviceId: string, fromPortId: string, toDeviceId: string, toPortId: string, fromType: string, toType: string): { ok: boolean; message?: unknown };
}

/** Whether a cable (or a new branch of one) was made. */
export async function connect(source: ConnectSource, target: ConnectTarget, deps: ConnectDeps): Promise<boolean> {
  if (source.deviceId === target.deviceId && source.portId === target.portId) return false;
  if (!arePortTypesCompatible(source.portType, target.portType)) {
    deps.notice(translate('Connessione non valida: {0} non può collegarsi a {1}', [deps.typeLabel(source.portType), deps.typeLabel(target.portType)]));
    return false;
  }
  if (isPortOccupied(deps.connections, target.deviceId, target.portId)) {
    deps.notice(translate('Porta di destinazione già occupata da un altro cavo'));
    return false;
  }
  if (isPortOccupied(deps.connections, source.deviceId, source.portId)) {
    const leaving = deps.connections.find((c) => c.fromDeviceId === source.deviceId && c.fromPortId === source.portId);
    if (leaving && arePortTypesCompatible(leaving.type, target.portType)) {
      const question = translate('La porta di origine ha già il cavo "{0}". Aggiungere questa come seconda destinazione dello stesso cavo (split)?', [leaving.code ?? '']);
      if (!(await deps.ask(question))) return false;
      deps.addConnectionEndpoint(leaving.id, target.deviceId, target.portId);
      return true;
    }
    deps.notice(translate('Porta di origine già occupata da un altro cavo'));
    return false;
  }
  const result = deps.addConnection(source.deviceId, source.portId, target.deviceId, target.portId, source.portType, target.portType);
  if (!result.ok) {
    if (typeof result.message === 'string' && result.message !== '') deps.notice(result.message);
    return false;
  }
  return true;
}
