// "Copia libreria" as the page runs it: the move's own library carry-over between two scopes,
// without moving the project.
import { moveService } from './moveService';
import { copyProjectLibrary, type MoveService } from './projectMove';

/** Copies the types a cloud project uses from one library scope into another, without moving it. */
export function copyLibraryOfProject(
  request: { cloudProjectId: string; sourceScope: string; destScope: string },
  service: MoveService = moveService,
): Promise<{ ok: boolean; message: string }> {
  return copyProjectLibrary(request, service);
}
